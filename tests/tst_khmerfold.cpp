/*
 * Tests tevorin::foldKhmer, which turns different ways of typing the same Khmer text into one
 * spelling. Tables of pairs show which spellings must meet and which must stay apart. A last test
 * runs generated variants of every word in a list file through the same folding. All comparisons
 * are on UTF-8 bytes, since two orders of the same marks can look alike on screen.
 */
#include "filebytes.h"
#include "khmerfold.h"
#include "khmervariants.h"
#include "linelist.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <string>
#include <string_view>

namespace {

// A row of a table of two texts.
void row(const char *name, const char *first, const char *second)
{
    // Fills two QByteArray columns, so the calling _data function must add exactly those first.
    // The texts end at the first zero byte, so a row cannot contain one.
    QTest::newRow(name) << QByteArray(first) << QByteArray(second);
}

QByteArray fold(const QByteArray &text)
{
    // The view borrows the bytes of text, which outlive the call. The result is copied into a
    // QByteArray, so nothing refers to the local string afterwards.
    const std::string folded = tevorin::foldKhmer(std::string_view(text.constData(), std::size_t(text.size())));
    return QByteArray(folded.data(), qsizetype(folded.size()));
}

} // namespace

class TestKhmerFold : public QObject {
    Q_OBJECT
private slots:
    void foldsToOneSpelling_data();
    void foldsToOneSpelling();
    void keepsDifferentWordsApart_data();
    void keepsDifferentWordsApart();
    void everyVariantOfTheListsWordsFoldsAsTheWord();
};

void TestKhmerFold::foldsToOneSpelling_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("folded");
    // Marks in their order.
    row("subscript រ typed first", "ស្រ្តី", "ស្ត្រី");
    // The shifter goes after the subscript: ម ៉ ្ យ becomes ម ្ យ ៉. Robat, a few rows down, goes
    // the other way and comes before the subscript.
    row("shifter typed before the subscript", "ម៉្យាង", "ម្យ៉ាង");
    row("vowel typed before the subscript", "ខែ្មរ", "ខ្មែរ");
    row("shifter typed after the vowel", "យា៉ង", "យ៉ាង");
    row("ំ typed before ុ", "ខ្ញំុ", "ខ្ញុំ");
    row("ំ typed before ា", "ទំាង", "ទាំង");
    row("robat typed after the subscript", "ក្ក៌ា", "ក៌្កា");
    row("ះ typed before the vowel", "កះុ", "កុះ");
    row("sign above typed before the vowel", "ក់ា", "កា់");
    row("vowel above typed before the vowel below", "គិូ", "គូិ");
    row("written in order already", "ស្ត្រី", "ស្ត្រី");
    // Marks are ordered within their own syllable and never move across the next letter.
    row("two syllables each in order", "ក្រំុសែ្ត", "ក្រុំស្តែ");
    // Split vowels and look-alikes.
    row("ោ typed as េ and ា", "កេាះ", "កោះ");
    row("ើ typed as េ and ី", "ដេីម", "ដើម");
    // The parts join whichever was typed first, and the next row shows that they also join across
    // a ុ between them.
    row("ា typed before េ", "កាេះ", "កោះ");
    row("េ and ា with a vowel below between", "ពេុា", "ពោុ");
    // Only the subscript form of ដ becomes ត. As full letters the two stay distinct, which the
    // first row of keepsDifferentWordsApart_data checks.
    row("subscript ដ", "កណ្ដាល", "កណ្តាល");
    row("ឲ", "ឲ្យ", "ឱ្យ");
    row("ឣ", "\u17A3ង្គ", "អង្គ");
    row("ឤ", "\u17A4ម", "អាម");
    // ុ under a vowel above is the shifter drawn there.
    row("ុ under ី on ស", "សុី", "ស៊ី");
    // The letter decides which shifter replaces ុ: ម and ប take ៉, ស and ព take ៊. A subscript can
    // change the choice: ស alone gives ៊, but ស with subscript ប gives ៉.
    row("ុ under ឺ on ម", "មុឺន", "ម៉ឺន");
    row("ុ under ី on ប", "បុី", "ប៉ី");
    row("ុ under ី on ព", "ពុី", "ព៊ី");
    row("ុ under ិ on ស with subscript ប", "ស្បុិ", "ស្ប៉ិ");
    row("ុ under ី on ន with subscript ត", "ន្តុី", "ន្ត៊ី");
    row("ុ under ី on ង with subscript វ", "ង្វុី", "ង្វ៉ី");
    // Here two rules combine: េ and ី join into ើ, and the ុ between them becomes ៊.
    row("ុ under ើ typed in two parts", "ហេុី", "ហ៊ើ");
    row("ុ under ាំ", "រុាំ", "រ៉ាំ");
    row("ុ under ័", "មុ័", "ម៉័");
    row("ុ without a vowel above stays", "សុខ", "សុខ");
    row("ុំ stays", "ស៊ុំ", "ស៊ុំ");
    // A syllable that already has a shifter keeps its ុ, so no second shifter is made.
    row("ុ beside a shifter stays", "ស៊ុី", "ស៊ុី");
    // Invisible characters and digits.
    row("U+200B inside a word", "ប្រ\u200Bទេស", "ប្រទេស");
    row("U+200C", "ក\u200Cា", "កា");
    // The invisible character must go before COENG is matched with its letter, or ស would not
    // count as a subscript.
    row("U+200D between COENG and the letter", "ក្\u200Dស", "ក្ស");
    row("U+2060", "ក\u2060ង", "កង");
    row("U+FEFF", "\uFEFFកង", "កង");
    row("U+00AD", "ស\u00ADី", "សី");
    row("U+17B4", "ក\u17B4", "ក");
    row("U+17B5", "ក\u17B5ង", "កង");
    row("zero-width space between words", "ក\u200Bខ", "កខ");
    row("ASCII digits", "10", "១០");
    row("every ASCII digit", "0123456789", "០១២៣៤៥៦៧៨៩");
    row("Khmer digits", "១០", "១០");
    // Edges.
    row("empty", "", "");
    row("COENG alone", "្", "្");
    row("COENG ending the text", "ក្", "ក្");
    row("COENG ending a syllable before a space", "ក្ ខ", "ក្ ខ");
    // A COENG with no letter to attach to is dropped before a vowel, and a doubled one becomes
    // single, but one before a space or at the end of the text is kept.
    row("COENG before a vowel", "ក្ា", "កា");
    row("COENG twice", "ក្្ស", "ក្ស");
    // Without a letter to carry them, marks keep their typed order; on a letter, ំុ would become
    // ុំ.
    row("marks without a letter", "ំុ", "ំុ");
    // Five rounds of ះ ា ុ ៉ are grouped by kind into ៉ ុ ា ះ, with all twenty marks kept: repeats
    // are sorted, not removed.
    row("twenty marks in one syllable", "កះាុ៉ះាុ៉ះាុ៉ះាុ៉ះាុ៉", "ក៉៉៉៉៉ុុុុុាាាាាះះះះះ");
    row("marks after a space", "ក ាំ", "ក ាំ");
    row("Latin text", "Hello, world! A-b_c", "Hello, world! A-b_c");
    row("other scripts", "Ελληνικά 中文 ✓", "Ελληνικά 中文 ✓");
    row("Khmer punctuation", "ក។ខ៕", "ក។ខ៕");
    row("hyphenated name", "អែល-បេ\u200Bត", "អែល-បេត");
    // Each undecodable byte gives its own U+FFFD, so two bytes of a cut-off sequence give two.
    row("invalid UTF-8", "\xE1\x9E", "\xEF\xBF\xBD\xEF\xBF\xBD");
    row("invalid byte between letters", "ក\xFFា", "ក\xEF\xBF\xBDា");
}

void TestKhmerFold::foldsToOneSpelling()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, folded);
    QCOMPARE(fold(typed), folded);
    // Folding a folded text must change nothing, so stored and freshly folded texts can be
    // compared.
    QCOMPARE(fold(folded), folded);
}

void TestKhmerFold::keepsDifferentWordsApart_data()
{
    QTest::addColumn<QByteArray>("one");
    QTest::addColumn<QByteArray>("other");
    row("ដ and ត as letters", "តល់", "ដល់");
    row("different vowels", "ពិ", "ពី");
    row("a sign more", "ក៏", "ក");
    // េ and ា fold to ោ, so this pair guards against ៀ being merged into it.
    row("ៀ is not េ and ា", "កៀ", "កេា");
    row("ុំ and ំុ without a letter", "ុំ", "ំុ");
    row("the two shifters", "ប៉ី", "ប៊ី");
    // Marks of the same kind keep their typed order, as do the subscripts in the next row, so
    // sorting must not reorder equals.
    row("two vowels above in another order", "កិី", "កីិ");
    row("subscripts in another order", "ក្ស្ម", "ក្ម្ស");
    row("Latin capitals", "A", "a");
}

void TestKhmerFold::keepsDifferentWordsApart()
{
    QFETCH(QByteArray, one);
    QFETCH(QByteArray, other);
    QVERIFY(fold(one) != fold(other));
}

void TestKhmerFold::everyVariantOfTheListsWordsFoldsAsTheWord()
{
    // The list views these bytes, so they live as long as it does.
    const std::string listBytes = tevorin::readFile(TEVORIN_LIST_FILE);
    tevorin::LineList words;
    words.loadFromBytes(listBytes);
    // An empty or badly loaded list would let the loop below pass without testing anything.
    QVERIFY(words.size() > 1000);
    // One object serves all the words, because its counts in made are read after the loop.
    testsupport::KhmerVariants variants;
    int different = 0, tried = 0;
    for (std::string_view w : words) {
        const QByteArray word(w.data(), qsizetype(w.size()));
        for (int n = 0; n < 4; ++n) {
            const QByteArray variant = variants.of(word);
            ++tried;
            different += variant != word;
            // The variant is compared with the folded word, not the word itself, since the list's
            // own spelling may change when folded. The first mismatch ends the test and prints
            // hex, where the order of marks can be read.
            if (fold(variant) != fold(word))
                QFAIL(qPrintable(QStringLiteral("%1 (%2) folds to %3, %4 to %5")
                                     .arg(QString::fromUtf8(variant), QString::fromLatin1(variant.toHex(' ')),
                                          QString::fromLatin1(fold(variant).toHex(' ')), QString::fromUtf8(word),
                                          QString::fromLatin1(fold(word).toHex(' ')))));
        }
    }
    // Variants equal to their word prove nothing, so more than half must differ: with 4004 tried,
    // at least 2003.
    QVERIFY2(different > tried / 2, qPrintable(QString("%1 of %2 variants differ").arg(different).arg(tried)));
    // Each way of writing a word otherwise is met many times.
    for (int kind = 0; kind < testsupport::KhmerVariants::Kinds; ++kind)
        QVERIFY2(variants.made[std::size_t(kind)] >= 20,
                 qPrintable(QString("variant kind %1 made %2 times").arg(kind).arg(variants.made[std::size_t(kind)])));
}

// The folding works on plain bytes, so no application object is created.
QTEST_APPLESS_MAIN(TestKhmerFold)
#include "tst_khmerfold.moc"
