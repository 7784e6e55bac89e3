#include "khmerfold.h"

#include "khmertext.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace tevorin {

namespace {

constexpr char32_t kLetterDa = U'ដ';
constexpr char32_t kLetterTa = U'ត';
constexpr char32_t kLetterBa = U'ប';
constexpr char32_t kLetterRo = U'រ';
constexpr char32_t kSignAa = U'ា';
constexpr char32_t kSignII = U'ី';
constexpr char32_t kSignU = U'ុ';
constexpr char32_t kSignE = U'េ';
constexpr char32_t kSignOe = U'ើ';
constexpr char32_t kSignYa = U'ឿ';
constexpr char32_t kSignOo = U'ោ';
constexpr char32_t kNikahit = U'ំ';
constexpr char32_t kSamyokSannya = U'័';
constexpr char32_t kAtthacan = U'៝';
constexpr char32_t kMuusikatoan = U'៉';
constexpr char32_t kTriisap = U'៊';
constexpr char32_t kReplacement = 0xFFFD;

// Where a mark stands in its syllable. 0 is not a mark.
enum Rank : unsigned char {
    kNoMark,
    kRobat,
    kSubscript,
    kSubscriptRo,
    kShifter,
    kVowelPre,
    kVowelBelow,
    kVowelAbove,
    kVowelAa,
    kSignAbove,
    kSignAfter,
    kEndingCoeng // a COENG with nothing under it that ends the syllable
};

bool isBase(char32_t c)
{
    return (c >= 0x1780 && c <= 0x17A2) || (c >= 0x17A5 && c <= 0x17B3);
}

Rank markRank(char32_t c)
{
    if (c < 0x17B6 || c > 0x17DD)
        return kNoMark;
    if (c == kSignAa)
        return kVowelAa;
    if (c <= 0x17BA)
        return kVowelAbove;
    if (c <= 0x17BD)
        return kVowelBelow;
    if (c <= 0x17C5)
        return kVowelPre;
    switch (c) {
    case 0x17C7:
    case 0x17C8:
        return kSignAfter;
    case kMuusikatoan:
    case kTriisap:
        return kShifter;
    case 0x17CC:
        return kRobat;
    case kCoeng:
        return kSubscript;
    case 0x17C6:
    case 0x17CB:
    case 0x17CD:
    case 0x17CE:
    case 0x17CF:
    case 0x17D0:
    case 0x17D1:
    case 0x17D3:
    case 0x17DD:
        return kSignAbove;
    default:
        return kNoMark;
    }
}

bool isDropped(char32_t c)
{
    switch (c) {
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF:
    case 0x00AD:
    case 0x17B4:
    case 0x17B5:
        return true;
    default:
        return false;
    }
}

// The characters of a text one by one, with the folds of single characters
// done.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) { advance(); }

    bool done() const { return m_next == kEnd; }
    // The next character; kEnd past the last.
    char32_t peek() const { return m_next; }
    char32_t take()
    {
        const char32_t c = m_next;
        advance();
        return c;
    }

private:
    static constexpr char32_t kEnd = 0x110000; // no character

    void advance()
    {
        if (m_pending != 0) {
            m_next = m_pending;
            m_pending = 0;
            return;
        }
        while (m_pos < m_text.size()) {
            const Decoded d = decodeAt(m_text, m_pos);
            m_pos += d.length;
            char32_t c = d.cp;
            if (isDropped(c))
                continue;
            if (c == kInvalid)
                c = kReplacement;
            else if (c >= '0' && c <= '9')
                c = U'០' + (c - '0');
            else if (c == U'ឲ')
                c = U'ឱ';
            else if (c == 0x17A3)
                c = kLetterQa;
            if (c == 0x17A4) {
                c = kLetterQa;
                m_pending = kSignAa;
            }
            m_next = c;
            return;
        }
        m_next = kEnd;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    char32_t m_next = 0;
    char32_t m_pending = 0; // the second character of one folded into two
};

// A mark of a syllable: one character, or COENG and the letter under it.
struct Mark {
    char32_t c;
    char32_t subscript; // the letter under a COENG, else 0
    Rank rank;
};

// The shifter that a ុ drawn under a vowel above stands for, by the letters
// of the syllable.
char32_t shifterFor(char32_t base, const std::vector<Mark> &marks)
{
    constexpr std::u32string_view kTriisapLetters = U"កខគឃចឆជឈដឋឌឍតថទធផពភឞសហអ";
    bool ba = base == kLetterBa;
    bool triisap = kTriisapLetters.find(base) != std::u32string_view::npos;
    for (const Mark &m : marks) {
        if (m.subscript != 0) {
            ba = ba || m.subscript == kLetterBa;
            triisap = triisap || kTriisapLetters.find(m.subscript) != std::u32string_view::npos;
        }
    }
    return triisap && !ba ? kTriisap : kMuusikatoan;
}

// A stable sort by rank: by insertion for the few marks of a real syllable.
void sortByRank(std::vector<Mark> &marks)
{
    const auto byRank = [](const Mark &a, const Mark &b) { return a.rank < b.rank; };
    if (marks.size() > 16) {
        std::stable_sort(marks.begin(), marks.end(), byRank);
        return;
    }
    for (std::size_t i = 1; i < marks.size(); ++i) {
        for (std::size_t j = i; j > 0 && byRank(marks[j], marks[j - 1]); --j)
            std::swap(marks[j], marks[j - 1]);
    }
}

// Index of the first mark of rank above `rank` in sorted marks.
std::size_t after(const std::vector<Mark> &marks, Rank rank)
{
    std::size_t i = 0;
    while (i < marks.size() && marks[i].rank <= rank)
        ++i;
    return i;
}

// Folds the sorted marks of a syllable whose letter is `base`.
void foldMarks(char32_t base, std::vector<Mark> &marks)
{
    const std::size_t belowBegin = after(marks, kVowelPre);
    const std::size_t belowEnd = after(marks, kVowelBelow);
    const bool hasPre = belowBegin > 0 && marks[belowBegin - 1].rank == kVowelPre;
    Mark *const pre = hasPre ? &marks[belowBegin - 1] : nullptr;

    // Split vowels typed in two parts.
    if (pre && pre->c == kSignE && belowEnd < marks.size()) {
        const char32_t next = marks[belowEnd].c;
        if (next == kSignII || next == kSignAa) {
            pre->c = next == kSignII ? kSignOe : kSignOo;
            marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(belowEnd));
        }
    }

    // A shifter meeting a vowel above is drawn as ុ, and often typed so.
    const bool hasShifter = after(marks, kSubscriptRo) != after(marks, kShifter);
    if (hasShifter || belowEnd == belowBegin || marks[belowEnd - 1].c != kSignU)
        return;
    bool above = pre && (pre->c == kSignOe || pre->c == kSignYa);
    if (belowEnd < marks.size()) {
        const Mark &next = marks[belowEnd];
        above = above || next.rank == kVowelAbove || next.c == kSamyokSannya || next.c == kAtthacan
                || (next.c == kSignAa && belowEnd + 1 < marks.size() && marks[belowEnd + 1].c == kNikahit);
    }
    if (!above)
        return;
    const char32_t shifter = shifterFor(base, marks);
    marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(belowEnd - 1));
    marks.insert(marks.begin() + static_cast<std::ptrdiff_t>(after(marks, kSubscriptRo)), Mark{shifter, 0, kShifter});
}

} // namespace

std::string foldKhmer(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    std::vector<Mark> marks;
    Reader in(text);
    while (!in.done()) {
        const char32_t base = in.take();
        appendUtf8(folded, base);
        if (!isBase(base))
            continue;

        marks.clear();
        for (char32_t c = in.peek(); markRank(c) != kNoMark; c = in.peek()) {
            in.take();
            if (c != kCoeng) {
                marks.push_back({c, 0, markRank(c)});
                continue;
            }
            const char32_t next = in.peek();
            if (isBase(next)) {
                const char32_t letter = next == kLetterDa ? kLetterTa : next;
                marks.push_back({c, letter, letter == kLetterRo ? kSubscriptRo : kSubscript});
                in.take();
            } else if (markRank(next) == kNoMark) {
                marks.push_back({c, 0, kEndingCoeng});
                break;
            }
            // A COENG before another mark shows nothing.
        }

        sortByRank(marks);
        foldMarks(base, marks);
        for (const Mark &m : marks) {
            appendUtf8(folded, m.c);
            if (m.subscript != 0)
                appendUtf8(folded, m.subscript);
        }
    }
    return folded;
}

} // namespace tevorin
