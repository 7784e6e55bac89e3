#include "cli.h"

#include "filebytes.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace tevorin {

int runPairTool(int argc, char *argv[], const char *name, const std::function<int(const PairArguments &)> &body)
{
    const bool figures = argc == 4 && std::string(argv[3]) == "--figures";
    if (argc != 3 && !figures) {
        std::cerr << "usage: " << name << " List.txt Conc.txt [--figures]\n";
        return 2;
    }
    try {
        return body({argv[1], argv[2], figures});
    } catch (const std::exception &e) {
        std::cerr << name << ": " << e.what() << '\n';
        return 1;
    }
}

bool writeIfChanged(const std::string &path, const std::string &bytes)
{
    if (std::filesystem::is_regular_file(path) && readFile(path) == bytes)
        return false;
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot replace " + path);
    return true;
}

} // namespace tevorin
