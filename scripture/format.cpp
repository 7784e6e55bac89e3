#include "format.h"

#include "backgroundtasks.h"
#include "bytestring.h"
#include "pagedmemory.h"
#include "errors.h"
#include "osis.h"
#include "usfm.h"
#include "usx.h"

#include <algorithm>
#include <exception>
#include <tuple>

namespace tevorin {

namespace {

std::string uppered(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

const Format *formatOfName(std::string_view fileName)
{
    for (const Format *format : formats())
        for (const std::string &ending : format->endings)
            if (endsWithIgnoringCase(fileName, ending))
                return format;
    return nullptr;
}

// The last part of a path, after its last slash.
std::string_view lastPart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

const std::vector<const Format *> &formats()
{
    static const std::vector<const Format *> list = {
        &usfmFormat(),
        &usxFormat(),
        &osisFormat(),
    };
    return list;
}

const Format &formatOf(std::string_view fileName, std::string_view bytes)
{
    if (const Format *named = formatOfName(lastPart(fileName)))
        return *named;
    const std::vector<const Format *> &all = formats();
    const auto known = std::find_if(all.begin(), all.end(), [&](const Format *f) { return f->recognises(bytes); });
    return known == all.end() ? *all.front() : **known;
}

namespace {

// Texts of fewer bytes are read in one piece.
constexpr std::size_t kBytesForTwoThreads = std::size_t(256) << 10;

// Adds the books of sources [first, last) to `into`.
void readSources(const std::vector<SourceFile> &sources, std::size_t first, std::size_t last, Scripture &into,
                 const std::function<bool()> &cancelled)
{
    for (std::size_t i = first; i < last; ++i) {
        if (cancelled && cancelled())
            throw Cancelled();
        const SourceFile &source = sources[i];
        if (source.bundleMetadata) {
            if (into.bundleName.empty())
                into.bundleName = bundleName(source.bytes);
            continue;
        }
        formatOf(source.name, source.bytes).read(source.name, source.bytes, into);
    }
}

// Adds what `later`, read from the files after those of `into`, holds;
// false, leaving `into` as it was, when it holds a book that `into` holds
// too, a fault that a reading from the start names.
bool appendLater(Scripture &into, Scripture &later)
{
    for (const auto &[code, place] : later.bookPlaces)
        if (into.bookPlaces.count(code))
            return false;
    const std::size_t shift = into.text.size();
    into.text += later.text;
    for (VerseText &v : later.verses) {
        v.begin += shift;
        v.file += static_cast<std::uint32_t>(into.files.size());
    }
    into.verses.insert(into.verses.end(), later.verses.begin(), later.verses.end());
    into.verseCount += later.verseCount;
    into.tokensOutsideVerses += later.tokensOutsideVerses;
    into.otherBooks.insert(into.otherBooks.end(), later.otherBooks.begin(), later.otherBooks.end());
    into.unknownMarkers.insert(later.unknownMarkers.begin(), later.unknownMarkers.end());
    into.bookPlaces.insert(later.bookPlaces.begin(), later.bookPlaces.end());
    into.names.insert(into.names.end(), later.names.begin(), later.names.end());
    for (const auto &[book, file] : later.bookFiles)
        into.bookFiles.emplace(book, file + static_cast<std::uint32_t>(into.files.size()));
    into.files.insert(into.files.end(), later.files.begin(), later.files.end());
    if (into.bundleName.empty())
        into.bundleName = later.bundleName;
    return true;
}

// Room for the verse text of files of `bytes` bytes, which it never
// exceeds, at once.
void reserveText(Scripture &scripture, std::size_t bytes)
{
    scripture.text.reserve(bytes);
    offerHugePages(scripture.text.data(), scripture.text.capacity());
}

Scripture sorted(Scripture scripture)
{
    std::stable_sort(scripture.verses.begin(), scripture.verses.end(), [](const VerseText &a, const VerseText &b) {
        return std::tie(a.book, a.chapter, a.verse) < std::tie(b.book, b.chapter, b.verse);
    });
    return scripture;
}

} // namespace

Scripture readScripture(const std::vector<SourceFile> &sources, const std::function<bool()> &cancelled)
{
    // A large text's files are read in two halves at once, the second half's
    // books then added after the first's. Should either half meet a fault,
    // the files are read again in one piece, which names the fault a reading
    // in order meets first.
    std::size_t total = 0;
    for (const SourceFile &source : sources)
        total += source.bytes.size();
    if (sources.size() >= 2 && total >= kBytesForTwoThreads) {
        std::size_t half = 1, bytes = sources[0].bytes.size();
        while (half + 1 < sources.size() && bytes + sources[half].bytes.size() <= total / 2)
            bytes += sources[half++].bytes.size();
        Scripture first, later;
        reserveText(first, total);
        reserveText(later, total - bytes);
        bool read = true, laterRead = true;
        const auto readHalf = [&](std::size_t from, std::size_t to, Scripture &into, bool &done) {
            try {
                readSources(sources, from, to, into, cancelled);
            } catch (const Cancelled &) {
                throw;
            } catch (const std::exception &) {
                done = false;
            }
        };
        runTogether([&] { readHalf(0, half, first, read); }, [&] { readHalf(half, sources.size(), later, laterRead); });
        if (read && laterRead && appendLater(first, later))
            return sorted(std::move(first));
    }
    Scripture scripture;
    reserveText(scripture, total);
    readSources(sources, 0, sources.size(), scripture, cancelled);
    return sorted(std::move(scripture));
}

bool isBookFileName(std::string_view fileName)
{
    return formatOfName(fileName) && fileName.substr(0, 2) != "._";
}

std::string booksDescription()
{
    std::string names;
    std::string endings;
    const std::vector<const Format *> &all = formats();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0)
            names += i + 1 == all.size() ? " or " : ", ";
        names += all[i]->name;
        for (const std::string &ending : all[i]->endings)
            endings += (endings.empty() ? "" : ", ") + ending;
    }
    return names + " books (" + endings + ")";
}

std::string bookFilePatterns()
{
    std::string patterns;
    for (const Format *format : formats())
        for (const std::string &ending : format->endings)
            patterns += (patterns.empty() ? "*" : " *") + ending + " *" + uppered(ending);
    return patterns;
}

} // namespace tevorin
