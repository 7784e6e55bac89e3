/*
 * Runs a tool's body with its errors turned into messages and exit codes, and puts output files in
 * place so that a failed write leaves the old ones standing. Both writers, replaceFiles and
 * FilesInPieces, fill a ".part" file beside each target and rename none until all of them have
 * been written and checked. runPairTool checks the arguments and hands the body to runTool;
 * writeIfChanged compares first and goes through replaceFiles only when the bytes differ.
 */
#include "cli.h"

#include "backgroundtasks.h"
#include "filebytes.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

namespace tevorin {

std::string toolName(const char *argv0, std::string_view fallback)
{
    // A path ending in a slash has an empty filename, so it takes the fallback just as a null
    // argv0 does.
    const std::string name = argv0 ? std::filesystem::path(argv0).filename().string() : std::string();
    return name.empty() ? std::string(fallback) : name;
}

int runTool(std::string_view name, const std::function<int()> &body)
{
    try {
        return body();
    } catch (const SourceError &e) {
        std::cerr << e.what() << '\n';
    } catch (const std::exception &e) {
        std::cerr << name << ": " << e.what() << '\n';
    }
    return 1;
}

int runPairTool(int argc, char *argv[], std::string_view name, const std::function<int(const PairArguments &)> &body,
                bool takesText)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    PairArguments pair;
    // Taking the pair off the front leaves the rest at fixed positions. Without `takesText`,
    // "--text" stays in args[0] and the "--" test below turns it down.
    if (takesText && args.size() >= 2 && args[0] == "--text") {
        pair.text = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    pair.figures = args.size() == 3 && args[2] == "--figures";
    // The size test has to come first: it keeps args[0] and args[1] from being read when they do
    // not exist.
    if ((args.size() != 2 && !pair.figures) || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::cerr << "usage: " << name << (takesText ? " [--text Text.txt]" : "") << " List.txt Conc.txt [--figures]\n";
        return 2;
    }
    pair.list = args[0];
    pair.conc = args[1];
    return runTool(name, [&] { return body(pair); });
}

bool writeIfChanged(const std::string &path, const std::string &bytes)
{
    // A missing path is not a regular file, so it is written without being read.
    if (std::filesystem::is_regular_file(path) && readFile(path) == bytes)
        return false;
    replaceFiles({{path, bytes}});
    return true;
}

// Held by unique_ptr, because a mutex can be neither copied nor moved when the vector grows.
struct FilesInPieces::File {
    std::string path;
    std::string temporary;
    // Guards `out` and `failed`: without it another thread's seek could fall between a seek and
    // its write.
    std::mutex writing;
    std::ofstream out;
    bool failed = false;
};

FilesInPieces::FilesInPieces(const std::vector<std::string> &paths)
{
    for (const std::string &path : paths) {
        auto file = std::make_unique<File>();
        file->path = path;
        file->temporary = path + ".part";
        file->out.open(file->temporary, std::ios::binary | std::ios::trunc);
        // Only recorded here, and thrown by put or commit. A throw from the constructor would skip
        // the destructor and leave the ".part" files opened so far.
        file->failed = !file->out.is_open();
        m_files.push_back(std::move(file));
    }
}

FilesInPieces::~FilesInPieces()
{
    if (m_committed)
        return;
    std::error_code ignored;
    for (const std::unique_ptr<File> &file : m_files) {
        file->out.close();
        std::filesystem::remove(file->temporary, ignored);
    }
}

void FilesInPieces::put(std::size_t file, std::size_t offset, std::string_view bytes)
{
    File &f = *m_files.at(file);
    const std::lock_guard<std::mutex> lock(f.writing);
    if (!f.failed) {
        // Pieces may come in any order, so the offset can lie past the present end of the file.
        f.out.seekp(static_cast<std::streamoff>(offset));
        f.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        f.failed = !f.out;
    }
    if (f.failed)
        throw std::runtime_error("cannot write " + f.temporary);
}

void FilesInPieces::commit()
{
    // Closing flushes what is still buffered, so the stream is tested after it. No lock is taken:
    // every put must have returned before commit is called.
    for (const std::unique_ptr<File> &file : m_files) {
        file->out.close();
        if (file->failed || !file->out)
            throw std::runtime_error("cannot write " + file->temporary);
    }
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (std::rename(m_files[i]->temporary.c_str(), m_files[i]->path.c_str()) != 0) {
            std::error_code ignored;
            // Files before `i` are replaced already and stay so. If the second of three fails, the
            // first is new and the other two keep their old contents.
            for (std::size_t j = i; j < m_files.size(); ++j)
                std::filesystem::remove(m_files[j]->temporary, ignored);
            m_committed = true;
            throw std::runtime_error("cannot replace " + m_files[i]->path);
        }
    }
    m_committed = true;
}

void replaceFiles(const std::vector<FileBytes> &files)
{
    // The files are written two at a time, every other one on a thread of
    // its own: a concordance text of tens of megabytes beside the rest.
    std::vector<std::string> temporary(files.size());
    // Not std::vector<bool>, whose elements share bytes across the threads.
    std::vector<char> opened(files.size(), false), written(files.size(), false);
    // The two calls take even and odd indexes, so no element is written by both threads.
    const auto writeEvery = [&](std::size_t first) {
        for (std::size_t i = first; i < files.size(); i += 2) {
            temporary[i] = files[i].path + ".part";
            std::ofstream out(temporary[i], std::ios::binary | std::ios::trunc);
            opened[i] = out.is_open();
            out.write(files[i].bytes.data(), static_cast<std::streamsize>(files[i].bytes.size()));
            // Flushed before the test, so that an error in writing buffered bytes counts; a stream
            // that never opened gives false too.
            written[i] = static_cast<char>(static_cast<bool>(out.flush()));
        }
    };
    runTogether([&] { writeEvery(0); }, [&] { writeEvery(1); });
    const auto removeFrom = [&](std::size_t first) {
        std::error_code ignored;
        for (std::size_t i = first; i < files.size(); ++i)
            if (opened[i])
                std::filesystem::remove(temporary[i], ignored);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!written[i]) {
            removeFrom(0);
            throw std::runtime_error("cannot write " + temporary[i]);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temporary[i].c_str(), files[i].path.c_str()) != 0) {
            // Starts at `i`, since the earlier temporary files have been renamed away.
            removeFrom(i);
            throw std::runtime_error("cannot replace " + files[i].path);
        }
    }
}

} // namespace tevorin
