#include "textsource.h"

#include "bytestring.h"
#include "format.h"
#include "khmertext.h"

#include <archive.h>
#include <archive_entry.h>

#if defined(__unix__) || defined(__APPLE__)
#include <langinfo.h>
#include <locale.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace tevorin {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

// Whether a path inside an archive lies in the __MACOSX folder into which
// macOS's zip tool puts resource forks.
bool inMacosFolder(std::string_view path)
{
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
        if (path.substr(start, slash - start) == "__MACOSX")
            return true;
        start = slash + 1;
    }
    return false;
}

// The last part of a path inside an archive.
std::string_view lastPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool isZipPath(std::string_view path)
{
    return endsWithIgnoringCase(path, ".zip");
}

std::string sizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    if (bytes >= kGigabyte && bytes % kGigabyte == 0)
        return std::to_string(bytes / kGigabyte) + " GB";
    if (bytes >= kMegabyte && bytes % kMegabyte == 0)
        return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

SourceError unreadable(const std::string &path, const std::string &why)
{
    return SourceError(path, "cannot read the file: " + why);
}

void stopIfCancelled(const ReadProgress &progress)
{
    if (progress.cancelled && progress.cancelled())
        throw Cancelled();
}

// Counts the files read and tells the caller.
class Counter {
public:
    Counter(const ReadProgress &progress, std::size_t total) : m_progress(progress), m_total(total) { tell(); }
    void fileRead()
    {
        ++m_done;
        tell();
    }

private:
    void tell() const
    {
        if (m_progress.read)
            m_progress.read(m_done, m_total);
    }

    const ReadProgress &m_progress;
    std::size_t m_total;
    std::size_t m_done = 0;
};

// Reads files block by block within the limits, and stops between blocks
// when the caller cancels.
class Reader {
public:
    Reader(const ReadProgress &progress, const ReadLimits &limits)
        : m_progress(progress), m_limits(limits), m_block(new char[kBlockBytes])
    {}

    // Throws when a file of `size` bytes is too large to read.
    void expect(const std::string &name, std::uint64_t size) const
    {
        if (size > m_limits.fileBytes)
            throw SourceError(name, "the file is larger than " + sizeText(m_limits.fileBytes));
    }

    // The bytes that `readBlock(into, size)` gives, up to 0 at the end;
    // `sizeHint` is what the file says it holds.
    template <typename ReadBlock>
    std::string read(const std::string &name, std::uint64_t sizeHint, ReadBlock readBlock)
    {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(std::min(sizeHint, m_limits.fileBytes)));
        for (;;) {
            stopIfCancelled(m_progress);
            const std::size_t got = readBlock(m_block.get(), kBlockBytes);
            if (got == 0)
                break;
            // The size said may be wrong: the bytes count.
            expect(name, bytes.size() + got);
            if (m_total + bytes.size() + got > m_limits.totalBytes)
                throw SourceError(name, "the books together are larger than " + sizeText(m_limits.totalBytes));
            bytes.append(m_block.get(), got);
        }
        m_total += bytes.size();
        return bytes;
    }

private:
    const ReadProgress &m_progress;
    ReadLimits m_limits;
    std::unique_ptr<char[]> m_block;
    std::uint64_t m_total = 0;
};

struct CloseFile {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

std::string errnoText()
{
    return std::generic_category().message(errno);
}

// The file at `path` opened for reading, with its size; throws naming it
// when it cannot be read.
FilePtr openFile(const std::string &path, std::uint64_t *size = nullptr)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error)
        throw unreadable(path, error.message());
    if (fs::is_directory(status))
        throw unreadable(path, "it is a folder");
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw unreadable(path, errnoText());
    if (size) {
        const std::uintmax_t bytes = fs::is_regular_file(status) ? fs::file_size(path, error) : 0;
        *size = error ? 0 : bytes;
    }
    return file;
}

std::string readDiskFile(const std::string &path, Reader &reader)
{
    std::uint64_t size = 0;
    const FilePtr file = openFile(path, &size);
    reader.expect(path, size);
    return reader.read(path, size, [&](char *into, std::size_t room) {
        const std::size_t got = std::fread(into, 1, room, file.get());
        if (got == 0 && std::ferror(file.get()))
            throw unreadable(path, errnoText());
        return got;
    });
}

// A folder's entries in name order.
std::vector<fs::path> folderEntries(const std::string &folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error)
        throw SourceError(folder, "cannot read the folder: " + error.message());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The folder's book files (links to nothing too, so that they are named
// when they cannot be read).
std::vector<std::string> folderBooks(const std::vector<fs::path> &entries)
{
    std::vector<std::string> books;
    for (const fs::path &entry : entries) {
        std::error_code ignored;
        if (isBookFileName(entry.filename().string()) && !fs::is_directory(entry, ignored))
            books.push_back(entry.string());
    }
    return books;
}

// The entry named `name` in any case: the one spelled so, else the first.
std::string entryNamed(const std::vector<fs::path> &entries, const std::string &name)
{
    std::string found;
    for (const fs::path &entry : entries) {
        const std::string fileName = entry.filename().string();
        if (fileName == name)
            return entry.string();
        if (found.empty() && asciiLowered(fileName) == asciiLowered(name))
            found = entry.string();
    }
    return found;
}

// The names of a digital library bundle's parts: its metadata, and the
// folders of its release that hold the books in USX.
constexpr std::string_view kBundleMetadata = "metadata.xml";
constexpr std::string_view kBundleRelease = "release";
constexpr std::string_view kBundleUsxFolder = "USX_";

bool isBundleUsxFolder(std::string_view name)
{
    return name.substr(0, kBundleUsxFolder.size()) == kBundleUsxFolder;
}

bool isBundleBookName(std::string_view name)
{
    return endsWithIgnoringCase(name, ".usx") && name.substr(0, 2) != "._";
}

// What a folder's text is read from: the book files of the folder itself,
// or, when it holds a digital library bundle, the bundle's metadata.xml and
// the books of its release/USX_* folders, in name order.
struct FolderText {
    std::string metadata; // a bundle's
    std::vector<std::string> books;
};

FolderText folderText(const std::vector<fs::path> &entries)
{
    FolderText text;
    const std::string metadata = entryNamed(entries, std::string(kBundleMetadata));
    const std::string release = entryNamed(entries, std::string(kBundleRelease));
    std::error_code error;
    if (!metadata.empty() && !release.empty() && fs::is_directory(release, error)) {
        for (const fs::path &folder : folderEntries(release)) {
            if (!isBundleUsxFolder(folder.filename().string()) || !fs::is_directory(folder, error))
                continue;
            for (const fs::path &book : folderEntries(folder.string()))
                if (isBundleBookName(book.filename().string()) && !fs::is_directory(book, error))
                    text.books.push_back(book.string());
        }
        if (!text.books.empty()) {
            text.metadata = metadata;
            return text;
        }
    }
    text.books = folderBooks(entries);
    return text;
}

// The paths of a zip archive's bundle, when it holds one: its metadata.xml,
// at the top or in a folder, and the books in USX of the release/USX_*
// folders beside it.
struct ArchiveBundle {
    std::string metadata;
    std::string root; // the folder of metadata.xml, with its slash
};

std::optional<ArchiveBundle> archiveBundle(const std::vector<std::string> &paths)
{
    std::optional<ArchiveBundle> found;
    for (const std::string &path : paths) {
        const std::string_view name = lastPart(path);
        if (asciiLowered(std::string(name)) != kBundleMetadata)
            continue;
        const std::string root = path.substr(0, path.size() - name.size());
        if (!found || root.size() < found->root.size())
            found = ArchiveBundle{path, root};
    }
    return found;
}

// Whether `path` is a book of the archive's bundle at `root`:
// ROOT/release/USX_*/NAME.usx.
bool isArchiveBundleBook(std::string_view path, std::string_view root)
{
    if (path.substr(0, root.size()) != root)
        return false;
    path.remove_prefix(root.size());
    const std::size_t first = path.find('/');
    const std::size_t second = first == std::string_view::npos ? first : path.find('/', first + 1);
    return second != std::string_view::npos && path.substr(0, first) == kBundleRelease
           && isBundleUsxFolder(path.substr(first + 1)) && path.find('/', second + 1) == std::string_view::npos
           && isBundleBookName(path.substr(second + 1));
}

// libarchive gives an entry's name in the encoding of the locale, and none
// when the name does not fit it; the names here are UTF-8. So an archive is
// read in a UTF-8 locale on the reading's thread when the program's locale
// is another, such as the "C" locale of a command line tool.
class Utf8Names {
public:
#if defined(__unix__) || defined(__APPLE__)
    Utf8Names()
    {
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
            return;
        const locale_t base = duplocale(uselocale(locale_t{}));
        if (!base)
            return;
        m_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", base);
        if (!m_locale) {
            freelocale(base);
            return;
        }
        m_before = uselocale(m_locale);
    }
    ~Utf8Names()
    {
        if (!m_locale)
            return;
        uselocale(m_before);
        freelocale(m_locale);
    }
    Utf8Names(const Utf8Names &) = delete;
    Utf8Names &operator=(const Utf8Names &) = delete;

private:
    locale_t m_locale{};
    locale_t m_before{};
#endif
};

struct FreeArchive {
    void operator()(archive *a) const { archive_read_free(a); }
};

std::string archiveMessage(archive *a)
{
    const char *message = archive_error_string(a);
    return message ? message : "unknown error";
}

// An archive's bytes: the file `name`, or `memory` when it is given.
struct ArchiveInput {
    std::string name;
    const std::string_view *memory = nullptr;
};

// An archive open for reading, in the locale its names need.
class OpenArchive {
public:
    explicit OpenArchive(const ArchiveInput &input) : m_archive(archive_read_new())
    {
        if (!m_archive)
            throw std::bad_alloc();
        archive_read_support_format_zip(get());
        const int opened = input.memory ? archive_read_open_memory(get(), input.memory->data(), input.memory->size())
                                        : archive_read_open_filename(get(), input.name.c_str(), kBlockBytes);
        if (opened != ARCHIVE_OK)
            throw SourceError(input.name, "cannot read the zip archive: " + archiveMessage(get()));
    }
    archive *get() const { return m_archive.get(); }

private:
    Utf8Names m_names;
    std::unique_ptr<archive, FreeArchive> m_archive;
};

// The archive's next entry, null at its end.
archive_entry *nextEntry(archive *a, const std::string &name)
{
    archive_entry *entry = nullptr;
    const int result = archive_read_next_header(a, &entry);
    if (result == ARCHIVE_EOF)
        return nullptr;
    // A warning is a name that does not convert to the locale's encoding.
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        throw SourceError(name, "cannot read the zip archive: " + archiveMessage(a));
    return entry;
}

std::string entryPath(archive_entry *entry)
{
    const char *path = archive_entry_pathname_utf8(entry);
    if (!path)
        path = archive_entry_pathname(entry);
    return path ? path : "";
}

std::uint64_t entrySize(archive_entry *entry)
{
    return archive_entry_size_is_set(entry)
               ? static_cast<std::uint64_t>(std::max<la_int64_t>(0, archive_entry_size(entry)))
               : 0;
}

// A book of an archive: its place among the entries and its path; or a
// bundle's metadata.
struct ArchiveBook {
    std::size_t index;
    std::string path;
    bool metadata = false;
};

// The archive's books in name order: those of the bundle it holds, else its
// book files in any folder.
std::vector<ArchiveBook> archiveBooks(const ArchiveInput &input, const Reader &reader, const ReadProgress &progress)
{
    const OpenArchive a(input);
    std::vector<ArchiveBook> files;
    std::vector<std::uint64_t> sizes;
    std::size_t index = 0;
    for (archive_entry *entry; (entry = nextEntry(a.get(), input.name)); ++index) {
        stopIfCancelled(progress);
        std::string path = entryPath(entry);
        if (archive_entry_filetype(entry) != AE_IFREG || inMacosFolder(path))
            continue;
        files.push_back({index, std::move(path)});
        sizes.push_back(entrySize(entry));
    }
    std::vector<std::string> paths;
    for (const ArchiveBook &file : files)
        paths.push_back(file.path);
    std::optional<ArchiveBundle> bundle = archiveBundle(paths);
    if (bundle && std::none_of(paths.begin(), paths.end(), [&](const std::string &path) {
            return isArchiveBundleBook(path, bundle->root);
        }))
        bundle.reset();
    std::vector<ArchiveBook> books;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ArchiveBook &file = files[i];
        file.metadata = bundle && file.path == bundle->metadata;
        if (!file.metadata
            && !(bundle ? isArchiveBundleBook(file.path, bundle->root) : isBookFileName(lastPart(file.path))))
            continue;
        reader.expect(input.name + "/" + file.path, sizes[i]);
        books.push_back(std::move(file));
    }
    if (books.empty())
        throw SourceError(input.name, "no " + booksDescription() + " in the archive");
    std::stable_sort(books.begin(), books.end(),
                     [](const ArchiveBook &a, const ArchiveBook &b) { return a.path < b.path; });
    return books;
}

// Adds the archive's `books` to `into` in their order, reading them in the
// archive's.
void readArchiveBooks(const ArchiveInput &input, const std::vector<ArchiveBook> &books, Reader &reader,
                      Counter &counter, std::vector<SourceFile> &into)
{
    std::vector<std::size_t> inArchiveOrder(books.size());
    std::iota(inArchiveOrder.begin(), inArchiveOrder.end(), std::size_t{0});
    std::sort(inArchiveOrder.begin(), inArchiveOrder.end(),
              [&](std::size_t a, std::size_t b) { return books[a].index < books[b].index; });
    std::vector<SourceFile> read(books.size());

    const OpenArchive a(input);
    archive_entry *entry = nextEntry(a.get(), input.name);
    std::size_t index = 0;
    for (const std::size_t k : inArchiveOrder) {
        for (; entry && index < books[k].index; ++index)
            entry = nextEntry(a.get(), input.name);
        if (!entry || entryPath(entry) != books[k].path)
            throw SourceError(input.name, "the archive changed while it was read");
        SourceFile &book = read[k];
        book.name = input.name + "/" + books[k].path;
        book.bundleMetadata = books[k].metadata;
        book.bytes = reader.read(book.name, entrySize(entry), [&](char *to, std::size_t room) {
            const la_ssize_t got = archive_read_data(a.get(), to, room);
            if (got < 0)
                throw SourceError(book.name, "cannot unpack the file: " + archiveMessage(a.get()));
            return static_cast<std::size_t>(got);
        });
        counter.fileRead();
    }
    std::move(read.begin(), read.end(), std::back_inserter(into));
}

// What a reading will read: a file, or the books of an archive.
struct Planned {
    std::string path;
    bool archive = false;
    std::vector<ArchiveBook> books;
    bool metadata = false; // a bundle's
};

// A path made absolute and without "." and "..", so that a folder named "."
// or with a final "/" has its name.
fs::path fullPath(const std::string &path)
{
    std::error_code error;
    fs::path full = fs::absolute(path, error).lexically_normal();
    if (error)
        full = fs::path(path).lexically_normal();
    if (!full.has_filename() && full.has_relative_path())
        full = full.parent_path();
    return full;
}

std::string pathName(const std::string &path)
{
    const fs::path full = fullPath(path);
    std::error_code error;
    const fs::path name = fs::is_directory(path, error) ? full.filename() : full.stem();
    return name.empty() ? full.string() : name.string();
}

} // namespace

TextPaths classify(const std::vector<std::string> &paths)
{
    if (paths.empty())
        throw std::invalid_argument("no path to open");
    TextPaths text;
    std::vector<std::string> pairPaths; // named as a pair or its files
    std::size_t pairFolders = 0;
    for (const std::string &path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (status.type() == fs::file_type::not_found)
            throw PathNotFound(path);
        if (error)
            throw SourceError(path, "cannot read it: " + error.message());
        if (!fs::is_directory(status)) {
            const std::string name = asciiLowered(fs::path(path).filename().string());
            if (name == "list.txt" || name == "conc.txt") {
                pairPaths.push_back(path);
                (name == "list.txt" ? text.pair.list : text.pair.conc) = path;
            }
            continue;
        }
        const std::vector<fs::path> entries = folderEntries(path);
        const PairParts pair{entryNamed(entries, "List.txt"), entryNamed(entries, "Conc.txt")};
        if (!pair.list.empty() && !pair.conc.empty()) {
            pairPaths.push_back(path);
            text.pair = pair;
            ++pairFolders;
        } else if (folderText(entries).books.empty()) {
            throw SourceError(path, "no " + booksDescription()
                                        + " and no concordance pair (List.txt and Conc.txt) in the folder");
        }
    }
    if (pairPaths.empty()) {
        text.books = paths;
        return text;
    }
    const bool oneFolder = paths.size() == 1 && pairFolders == 1;
    const bool twoFiles = paths.size() == 2 && pairFolders == 0 && pairPaths.size() == 2 && !text.pair.list.empty()
                          && !text.pair.conc.empty();
    if (!oneFolder && !twoFiles) {
        const bool withOthers = pairFolders > 0 || pairPaths.size() != paths.size();
        throw SourceError(pairPaths.front(),
                          withOthers
                              ? "a concordance pair is opened on its own, not together with other files or folders"
                              : "a concordance pair is opened as its folder or as List.txt and Conc.txt together");
    }
    text.kind = TextPaths::Kind::Pair;
    return text;
}

std::vector<SourceFile> readBooks(const std::vector<std::string> &paths, const ReadProgress &progress,
                                  const ReadLimits &limits)
{
    Reader reader(progress, limits);
    std::vector<Planned> plan;
    std::size_t total = 0;
    for (const std::string &path : paths) {
        std::error_code error;
        const std::size_t before = plan.size();
        if (fs::is_directory(path, error)) {
            const FolderText text = folderText(folderEntries(path));
            if (text.books.empty())
                throw SourceError(path, "no " + booksDescription() + " in the folder");
            if (!text.metadata.empty())
                plan.push_back({text.metadata, false, {}, true});
            for (const std::string &book : text.books)
                plan.push_back({book, false, {}});
            total += plan.size() - before;
        } else if (isZipPath(path)) {
            // Named as a book would be when it cannot be read.
            openFile(path);
            plan.push_back({path, true, archiveBooks({path}, reader, progress)});
            total += plan.back().books.size();
        } else {
            plan.push_back({path, false, {}});
            ++total;
        }
    }
    Counter counter(progress, total);
    std::vector<SourceFile> sources;
    sources.reserve(total);
    for (const Planned &file : plan) {
        if (file.archive) {
            readArchiveBooks({file.path}, file.books, reader, counter, sources);
        } else {
            sources.push_back({file.path, readDiskFile(file.path, reader), file.metadata});
            counter.fileRead();
        }
    }
    return sources;
}

std::vector<SourceFile> readZip(std::string_view name, std::string_view bytes, const ReadProgress &progress,
                                const ReadLimits &limits)
{
    Reader reader(progress, limits);
    const ArchiveInput input{std::string(name), &bytes};
    const std::vector<ArchiveBook> books = archiveBooks(input, reader, progress);
    Counter counter(progress, books.size());
    std::vector<SourceFile> sources;
    readArchiveBooks(input, books, reader, counter, sources);
    return sources;
}

std::string readInputFile(const std::string &path, const ReadLimits &limits)
{
    const ReadProgress none;
    Reader reader(none, limits);
    return readDiskFile(path, reader);
}

PairParts readPair(const PairParts &files, const ReadProgress &progress, const ReadLimits &limits)
{
    Reader reader(progress, {limits.fileBytes, std::numeric_limits<std::uint64_t>::max()});
    Counter counter(progress, 2);
    PairParts pair;
    pair.list = readDiskFile(files.list, reader);
    counter.fileRead();
    pair.conc = readDiskFile(files.conc, reader);
    counter.fileRead();
    return pair;
}

std::string textName(const Scripture &scripture, const std::vector<std::string> &paths)
{
    if (!scripture.bundleName.empty() && isPrintableText(scripture.bundleName))
        return scripture.bundleName;
    const std::vector<TextNames> &names = scripture.names;
    for (std::size_t kind = 0; !names.empty() && kind < names.front().size(); ++kind) {
        const std::string &first = names.front()[kind];
        if (first.empty() || !isPrintableText(first))
            continue;
        if (std::all_of(names.begin(), names.end(), [&](const TextNames &file) { return file[kind] == first; }))
            return first;
    }
    return pathsName(paths);
}

std::string pathsName(const std::vector<std::string> &paths)
{
    if (paths.size() > 1) {
        const fs::path folder = fullPath(paths.front()).parent_path();
        if (std::all_of(paths.begin(), paths.end(),
                        [&](const std::string &path) { return fullPath(path).parent_path() == folder; })
            && !folder.filename().empty())
            return folder.filename().string();
    }
    return paths.empty() ? std::string() : pathName(paths.front());
}

} // namespace tevorin
