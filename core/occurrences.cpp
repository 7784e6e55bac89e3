#include "occurrences.h"

#include "concordanceformat.h"
#include "khmertext.h"
#include "textruns.h"

#include <algorithm>
#include <cstring>

namespace tevorin {

namespace {

// The one space character that stands between the marker and the text.
std::size_t spaceAtEnd(std::string_view text)
{
    if (text.size() >= kNoBreakSpace.size() && text.substr(text.size() - kNoBreakSpace.size()) == kNoBreakSpace)
        return kNoBreakSpace.size();
    return !text.empty() && text.back() == ' ' ? 1 : 0;
}

std::size_t spaceAtStart(std::string_view text)
{
    if (text.substr(0, kNoBreakSpace.size()) == kNoBreakSpace)
        return kNoBreakSpace.size();
    return !text.empty() && text.front() == ' ' ? 1 : 0;
}

// The characters that separate the runs of a text and that no run holds.
constexpr std::string_view kSpaces[] = {" ", kNoBreakSpace, kZeroWidthSpace};

bool spaceBeginsAt(std::string_view text, std::size_t pos)
{
    for (const std::string_view space : kSpaces) {
        if (text.compare(pos, space.size(), space) == 0)
            return true;
    }
    return false;
}

bool spaceEndsAt(std::string_view text, std::size_t pos)
{
    for (const std::string_view space : kSpaces) {
        if (pos >= space.size() && text.compare(pos - space.size(), space.size(), space) == 0)
            return true;
    }
    return false;
}

// The places of `word` in `text` in the runs of letters or digits
// (findRuns): whole runs or, with `insideRuns`, also the pieces of a run
// that begin and end between syllables.
std::vector<ByteRange> occurrencesIn(std::string_view text, std::string_view word, bool insideRuns)
{
    std::vector<ByteRange> found;
    if (word.empty())
        return found;
    // No run holds a space character, so the runs of the stretch between the
    // spaces around a match of the word's bytes are those of the whole text
    // there: only those stretches are split into runs. The search looks for
    // the word's last byte: every Khmer character begins with the same byte,
    // at which a plain search would stop each time.
    const auto next = [&](std::size_t from) {
        for (std::size_t last = from + word.size() - 1; last < text.size(); ++last) {
            const void *hit = std::memchr(text.data() + last, word.back(), text.size() - last);
            if (!hit)
                break;
            last = static_cast<std::size_t>(static_cast<const char *>(hit) - text.data());
            if (text.compare(last + 1 - word.size(), word.size(), word) == 0)
                return last + 1 - word.size();
        }
        return std::string_view::npos;
    };
    std::size_t searched = 0;
    for (std::size_t at = next(0); at != std::string_view::npos; at = next(searched)) {
        // A space ends in ' ', 0xA0 or 0x8B and begins with ' ', 0xC2 or
        // 0xE2: only there is it looked for.
        const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        std::size_t begin = at;
        while (begin > 0
               && !((byte(begin - 1) == ' ' || byte(begin - 1) == 0xA0 || byte(begin - 1) == 0x8B)
                    && spaceEndsAt(text, begin)))
            --begin;
        std::size_t end = at + word.size();
        while (end < text.size()
               && !((byte(end) == ' ' || byte(end) == 0xC2 || byte(end) == 0xE2) && spaceBeginsAt(text, end)))
            ++end;
        const std::string_view stretch = text.substr(begin, end - begin);
        for (const Run &run : findRuns(stretch)) {
            const std::string_view letters = stretch.substr(run.begin, run.end - run.begin);
            if (letters == word) {
                found.push_back({begin + run.begin, begin + run.end});
            } else if (insideRuns && letters.size() > word.size()) {
                const std::vector<std::size_t> starts = syllableStarts(letters);
                for (const std::size_t start : starts) {
                    if (letters.compare(start, word.size(), word) == 0
                        && std::binary_search(starts.begin(), starts.end(), start + word.size()))
                        found.push_back({begin + run.begin + start, begin + run.begin + start + word.size()});
                }
            }
        }
        searched = end;
    }
    return found;
}

// Where the first marker made of `letter` and the full stop stands in
// `context`. The search goes from full stop to full stop: in Khmer text a
// search for the letter's first byte, which begins every Khmer character,
// would stop at every character.
std::size_t findMarker(std::string_view context, std::string_view letter)
{
    for (std::size_t stop = context.find(kMarkerStop, letter.size()); stop != std::string_view::npos;
         stop = context.find(kMarkerStop, stop + 1)) {
        if (context.compare(stop - letter.size(), letter.size(), letter) == 0)
            return stop - letter.size();
    }
    return std::string_view::npos;
}

} // namespace

std::vector<ByteRange> wordOccurrences(std::string_view text, std::string_view word)
{
    return occurrencesIn(text, word, false);
}

std::vector<ByteRange> wordPlacesInRuns(std::string_view text, std::string_view word)
{
    return occurrencesIn(text, word, true);
}

bool contextAgrees(std::string_view text, std::string_view word, ByteRange at, std::string_view context)
{
    const std::string_view letter = markerLetter(word);
    const std::size_t markerAt = word.empty() ? std::string_view::npos : findMarker(context, letter);
    if (word.empty() || markerAt == std::string_view::npos || at.begin > at.end || at.end > text.size())
        return false;
    std::string_view before = context.substr(0, markerAt);
    before.remove_suffix(spaceAtEnd(before));
    std::string_view after = context.substr(markerAt + letter.size() + 1);
    after.remove_prefix(spaceAtStart(after));

    std::size_t left = at.begin;
    while (left > 0 && text[left - 1] == ' ')
        --left;
    std::size_t right = at.end;
    while (right < text.size() && text[right] == ' ')
        ++right;
    return left >= before.size() && text.substr(left - before.size(), before.size()) == before
           && text.substr(right, after.size()) == after;
}

std::vector<LineOccurrence> lineOccurrences(std::string_view text, std::string_view word,
                                            const std::vector<std::string_view> &contexts)
{
    // Whole runs and the pieces of runs the builder may have cut, in the
    // order of the text: taking the first that agrees after the line
    // before's finds an occurrence for every line whenever the lines' own
    // occurrences are there to be found.
    const std::vector<ByteRange> places = wordPlacesInRuns(text, word);
    std::optional<std::vector<ByteRange>> wholeRuns; // for lines that agree with none
    std::vector<LineOccurrence> lines(contexts.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < contexts.size(); ++k) {
        std::size_t j = next;
        while (j < places.size() && !contextAgrees(text, word, places[j], contexts[k]))
            ++j;
        if (j < places.size()) {
            lines[k] = {places[j], true};
            next = j + 1;
            continue;
        }
        if (!wholeRuns)
            wholeRuns = wordOccurrences(text, word);
        if (k < wholeRuns->size())
            lines[k].at = (*wholeRuns)[k];
    }
    return lines;
}

std::string contextWithHeadword(std::string_view context, std::string_view headword)
{
    std::string written(context);
    const std::string marker = contextMarker(headword);
    const std::size_t at = headword.empty() ? std::string::npos : written.find(marker);
    if (at != std::string::npos)
        written.replace(at, marker.size(), headword);
    return written;
}

std::optional<std::string> contextAsWritten(std::string_view text, std::string_view word, ByteRange at,
                                            std::string_view context)
{
    if (!contextAgrees(text, word, at, context))
        return std::nullopt;
    const std::string marker = contextMarker(word);
    const std::size_t markerAt = context.find(marker);
    std::string_view before = context.substr(0, markerAt);
    before.remove_suffix(spaceAtEnd(before));
    std::string_view after = context.substr(markerAt + marker.size());
    after.remove_prefix(spaceAtStart(after));
    // The verse's own spaces beside the word count when the context goes on
    // past them.
    std::size_t begin = at.begin;
    if (!before.empty()) {
        while (begin > 0 && text[begin - 1] == ' ')
            --begin;
        begin -= before.size();
    }
    std::size_t end = at.end;
    if (!after.empty()) {
        while (end < text.size() && text[end] == ' ')
            ++end;
        end += after.size();
    }
    return std::string(text.substr(begin, end - begin));
}

std::string contextWithoutMarkerSpaces(std::string_view context, std::string_view headword)
{
    const std::string marker = contextMarker(headword);
    const std::size_t at = headword.empty() ? std::string_view::npos : context.find(marker);
    if (at == std::string_view::npos)
        return std::string(context);
    const auto separates = [](char32_t c) { return c == kZwsp || c == kZwj || c == kNbsp; };
    std::string_view before = context.substr(0, at);
    if (before.size() > 1 && before.back() == ' ' && separates(decodeBefore(before, before.size() - 1).cp))
        before.remove_suffix(1);
    std::string_view after = context.substr(at + marker.size());
    if (after.size() > 1 && after.front() == ' ' && separates(decodeAt(after, 1).cp))
        after.remove_prefix(1);
    std::string written(before);
    written += headword;
    written += after;
    return written;
}

} // namespace tevorin
