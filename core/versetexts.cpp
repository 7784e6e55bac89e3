/*
 * Writes and parses the tab-parted verse lines and indexes loaded lines by chapter. Both loaders
 * clear the old state, hand the bytes to the line list and then run index(), which parses each
 * line and sorts the readable ones into m_order, with m_chapterStart marking where each chapter
 * begins. chapter() cuts a range out of these two arrays, and find() and chapterText() walk that
 * range. text() relies on its line having passed the parse, so it checks nothing again.
 */
#include "versetexts.h"

#include "bytestring.h"
#include "concordanceformat.h"

#include <algorithm>
#include <array>

namespace tevorin {

void appendVerseLine(std::string &out, const VerseReference &at, std::string_view text)
{
    if (!out.empty())
        out += kCrLf;
    char fields[kMaxReferenceFields];
    out.append(fields, static_cast<std::size_t>(writeVerseFields(fields, at) - fields));
    out += text;
}

std::optional<VerseLine> readVerseLine(std::string_view line, std::string *fault)
{
    std::string why;
    const auto fail = [&](std::string message) -> std::optional<VerseLine> {
        if (fault)
            *fault = std::move(message);
        return std::nullopt;
    };
    const std::size_t tabs = countByte(line, kFieldSeparator);
    if (tabs != kVerseFieldCount - 1)
        return fail("verse line has " + std::to_string(tabs) + " tabs, expected "
                    + std::to_string(kVerseFieldCount - 1));
    std::array<std::string_view, kVerseFieldCount> field;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The last field has no tab after it: find gives npos, which min turns into the line's
        // length.
        const std::size_t end = std::min(line.find(kFieldSeparator, pos), line.size());
        field[i] = line.substr(pos, end - pos);
        pos = end + 1;
    }
    VerseLine read{{bookNumber(field[0]), 0, 0}, field[3]};
    if (read.reference.book == 0)
        return fail("unknown book \"" + std::string(field[0]) + "\"");
    // The highest chapter allowed depends on the book, so the book has to be settled before this.
    const auto chapter = readChapterField(field[1], read.reference.book, why);
    if (!chapter)
        return fail(why);
    const auto verse = readVerseField(field[2], why);
    if (!verse)
        return fail(why);
    // Verse 0 is the heading, which the other books do not have.
    if (*verse == 0 && read.reference.book != kPsalms)
        return fail("heading line outside the book \"" + std::string(book(kPsalms).abbreviation) + "\"");
    if (read.text.empty())
        return fail("verse text is empty");
    read.reference.chapter = *chapter;
    read.reference.verse = *verse;
    return read;
}

namespace {

// Where each book's chapters begin among all 1,189 chapters.
struct ChapterSlots {
    // Entry b - 1 counts the chapters before book b, and the extra last entry is the total. If
    // book 1 has 50 chapters, bookStart[1] is 50 and chapter 1 of book 2 gets slot 50 + 0 = 50.
    std::array<std::uint32_t, kBookCount + 1> bookStart{};
    ChapterSlots()
    {
        for (int b = 1; b <= kBookCount; ++b)
            bookStart[static_cast<std::size_t>(b)] =
                bookStart[static_cast<std::size_t>(b - 1)] + static_cast<std::uint32_t>(book(b).chapters);
    }
    std::uint32_t count() const { return bookStart.back(); }
    // The slot of a chapter that readVerseLine accepted.
    std::uint32_t of(int bookNumber, int chapter) const
    {
        return bookStart[static_cast<std::size_t>(bookNumber - 1)] + static_cast<std::uint32_t>(chapter - 1);
    }
};

const ChapterSlots &slots()
{
    // Built on the first call; the language lets one thread build it while others wait.
    static const ChapterSlots table;
    return table;
}

} // namespace

void VerseTexts::load(const ResourceStream &stream)
{
    clear();
    m_lines.load(stream);
    index();
}

void VerseTexts::loadFromBytes(std::string_view text)
{
    clear();
    m_lines.loadFromBytes(text);
    index();
}

void VerseTexts::clear() noexcept
{
    m_order.clear();
    m_order.shrink_to_fit();
    m_chapterStart.clear();
    m_chapterStart.shrink_to_fit();
    m_lines.clear();
}

void VerseTexts::index()
{
    // A counting sort by chapter, which keeps the text order within each.
    struct Read {
        std::uint32_t slot;
        Indexed at;
    };
    std::vector<Read> read;
    read.reserve(m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto line = readVerseLine(m_lines[i]))
            read.push_back({slots().of(line->reference.book, line->reference.chapter),
                            {static_cast<std::uint32_t>(i), line->reference.verse}});
    }
    m_chapterStart.assign(slots().count() + 1, 0);
    // Counts go one place past their slot, so the running sum turns them into starts. Counts of 2,
    // 0 and 3 give 0, 2, 0, 3 and then 0, 2, 2, 5: the middle chapter is the empty range from 2 to
    // 2.
    for (const Read &r : read)
        ++m_chapterStart[r.slot + 1];
    for (std::size_t s = 1; s < m_chapterStart.size(); ++s)
        m_chapterStart[s] += m_chapterStart[s - 1];
    m_order.resize(read.size());
    // A copy serves as the write positions, because m_chapterStart must keep the starts for
    // chapter().
    std::vector<std::uint32_t> next(m_chapterStart.begin(), m_chapterStart.end() - 1);
    for (const Read &r : read)
        m_order[next[r.slot]++] = r.at;
}

VerseTexts::Chapter VerseTexts::chapter(int bookNumber, int chapter) const
{
    // Before a load m_chapterStart is empty too, so the test of m_order also guards the lookups
    // below.
    if (m_order.empty() || bookNumber < 1 || bookNumber > kBookCount || chapter < 1
        || chapter > book(bookNumber).chapters)
        return {};
    const std::uint32_t slot = slots().of(bookNumber, chapter);
    return {m_order.data() + m_chapterStart[slot], m_order.data() + m_chapterStart[slot + 1]};
}

std::optional<std::size_t> VerseTexts::find(const VerseReference &at) const
{
    const Chapter lines = chapter(at.book, at.chapter);
    for (const Indexed *i = lines.first; i != lines.last; ++i) {
        if (i->verse == at.verse)
            return i->line;
    }
    return std::nullopt;
}

std::string_view VerseTexts::text(std::size_t line) const
{
    // The index holds lines that read, whose text follows the third tab.
    std::string_view read = m_lines[line];
    for (std::size_t tab = 1; tab < kVerseFieldCount; ++tab)
        read.remove_prefix(read.find(kFieldSeparator) + 1);
    return read;
}

ChapterText chapterText(const VerseTexts &verses, int book, int chapter)
{
    ChapterText shown;
    const VerseTexts::Chapter lines = verses.chapter(book, chapter);
    for (const VerseTexts::Indexed *i = lines.first; i != lines.last; ++i) {
        if (i != lines.first)
            shown.text += '\n';
        shown.text += verseField(i->verse);
        shown.text += ' ';
        // Noted before the text is appended, so it is the byte offset just past the number and the
        // space.
        shown.paragraphs.push_back({i->line, shown.text.size()});
        shown.text += verses.text(i->line);
    }
    return shown;
}

} // namespace tevorin
