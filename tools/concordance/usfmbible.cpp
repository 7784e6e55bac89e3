/*
 * Generates a complete Khmer-looking Bible in USFM, held in memory as one source file per book.
 * The words and their frequencies are built first, from generators of their own; a third generator
 * then draws the chapter plan and after it the text. One writer makes the books in number order
 * from that running sequence, so an extra draw in one verse shifts what follows it.
 */
#include "usfmbible.h"

#include "concordanceformat.h"
#include "entrysizes.h"
#include "excerpts.h"
#include "randomsource.h"
#include "references.h"
#include "usfm.h"
#include "wordlist.h"

#include <algorithm>
#include <string>

namespace tevorin {

namespace {

// The verse count of the usual English chapter division.
constexpr int kVerses = 31102;

class BookWriter {
public:
    BookWriter(Random &r, const Vocabulary &vocabulary) : m_r(r), m_text(r, vocabulary) {}

    // Running text of `tokens` tokens.
    std::string phrase(int tokens)
    {
        std::string text = m_text.token();
        for (int i = 1; i < tokens; ++i)
            text += ExcerptWriter::separator(m_text.join()) + m_text.token();
        return text;
    }

    // A verse: its text, sometimes with a note or a character marker inside,
    // ended by ។.
    std::string verse(int chapter, int number)
    {
        // The tokens are split around the spot where a note or marker may go: 7 gives 3 before and
        // 4 after. Words inside the note or marker come on top.
        const int tokens = m_r.between(7, 21);
        std::string text = phrase(tokens / 2);
        const std::string reference = std::to_string(chapter) + ":" + std::to_string(number);
        // One draw picks among exclusive cases, so a verse gets at most one: 0 to 29 a footnote,
        // 30 to 49 a cross reference, 50 to 69 a marked word.
        const unsigned x = m_r.below(1000);
        if (x < 30)
            text += "\\f + \\fr " + reference + " \\ft " + phrase(4) + "\\f*";
        else if (x < 50)
            text += "\\x - \\xo " + reference + " \\xt " + phrase(2) + "\\x*";
        text += ExcerptWriter::separator(m_text.join());
        if (x >= 50 && x < 70)
            text += "\\nd " + phrase(1) + "\\nd*" + std::string(kZeroWidthSpace);
        return text + phrase(tokens - tokens / 2) + std::string(kNoBreakSpace) + "។";
    }

    std::string book(int number, const Bible &bible, int verses)
    {
        const std::string title = phrase(2);
        std::string usfm = "\\id " + std::string(usfmCode(number)) + " made-up text for measuring\n\\h " + title
                           + "\n\\toc1 " + title + "\n\\mt1 " + title + "\n";
        const bool psalms = number == kPsalms;
        // Qualified because the member function book hides the book table's lookup here.
        for (int c = 1; c <= tevorin::book(number).chapters; ++c) {
            const Chapter &chapter = bible.chapter(number, c);
            // Chapter lengths of the generated Bible, stretched to the real
            // number of verses.
            const int count = std::clamp((chapter.verses * kVerses + verses / 2) / verses, 1, kMaxVerse);
            usfm += "\\c " + std::to_string(c) + "\n";
            if (chapter.heading)
                usfm += "\\d " + phrase(m_r.between(3, 9)) + "\n";
            // The count is rounded to nearest: were the plan 28,000 verses, a chapter of 25 would
            // get (777,550 + 14,000) / 28,000 = 28. The clamp keeps Psalm 119, already at 176,
            // from growing past the highest verse number.
            for (int v = 1; v <= count; ++v) {
                if (v == 1 || m_r.chance(60)) {
                    if (v > 1 && m_r.chance(300))
                        usfm += "\\s1 " + phrase(m_r.between(2, 5)) + "\n";
                    usfm += psalms ? "\\q1\n" : "\\p\n";
                }
                usfm += "\\v " + std::to_string(v) + " " + verse(c, v) + "\n";
                if (psalms)
                    usfm += "\\q2 " + phrase(m_r.between(2, 6)) + "\n";
            }
        }
        return usfm;
    }

private:
    Random &m_r;
    ExcerptWriter m_text;
};

} // namespace

std::vector<SourceFile> writeUsfmBible()
{
    // The words of the generated concordance and their frequencies.
    Random wordRandom(0x7E5012);
    const std::vector<std::string> words = makeWordList(wordRandom);
    Random sizeRandom(0x51E5);
    const Vocabulary vocabulary(words, assignEntrySizes(sizeRandom, words));

    Random r(0x05F3B1B1E);
    const Bible bible(r);
    BookWriter writer(r, vocabulary);
    std::vector<SourceFile> books;
    for (int b = 1; b <= kBookCount; ++b) {
        // Padded to two digits, so book 1 becomes 01GEN.usfm; the guide's picture tool selects
        // books by such prefixes.
        const std::string number = (b < 10 ? "0" : "") + std::to_string(b);
        books.push_back({number + std::string(usfmCode(b)) + ".usfm", writer.book(b, bible, bible.verses())});
    }
    return books;
}

} // namespace tevorin
