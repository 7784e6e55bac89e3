#include "format.h"

#include "bytestring.h"
#include "errors.h"
#include "osis.h"
#include "usfm.h"
#include "usx.h"

#include <algorithm>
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

Scripture readScripture(const std::vector<SourceFile> &sources, const std::function<bool()> &cancelled)
{
    Scripture scripture;
    for (const SourceFile &source : sources) {
        if (cancelled && cancelled())
            throw Cancelled();
        if (source.bundleMetadata) {
            if (scripture.bundleName.empty())
                scripture.bundleName = bundleName(source.bytes);
            continue;
        }
        formatOf(source.name, source.bytes).read(source.name, source.bytes, scripture);
    }
    std::stable_sort(scripture.verses.begin(), scripture.verses.end(), [](const VerseText &a, const VerseText &b) {
        return std::tie(a.book, a.chapter, a.verse) < std::tie(b.book, b.chapter, b.verse);
    });
    return scripture;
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
