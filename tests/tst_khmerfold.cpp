#include "filebytes.h"
#include "khmerfold.h"
#include "linelist.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A row of a table of two texts.
void row(const char *name, const char *first, const char *second)
{
    QTest::newRow(name) << QByteArray(first) << QByteArray(second);
}

QByteArray fold(const QByteArray &text)
{
    const std::string folded = tevorin::foldKhmer(std::string_view(text.constData(), std::size_t(text.size())));
    return QByteArray(folded.data(), qsizetype(folded.size()));
}

// Encodings of the words of the full-scale list that look the same: the
// folds run backwards, each at random, the draws the same on every run.
class Variants {
public:
    // What a variant may be made of, and how often each was made.
    enum Kind { Reordered, SplitVowel, UnderShifter, SubscriptDa, Qoo, OldQa, LatinDigit, Invisible, Kinds };
    std::array<int, Kinds> made{};

    QByteArray of(const QByteArray &word)
    {
        std::vector<std::vector<Unit>> syllables = split(QString::fromUtf8(word).toUcs4());
        QList<uint> chars;
        for (std::vector<Unit> &s : syllables) {
            respell(s);
            reorder(s);
            for (const Unit &u : s)
                chars.append(u.chars);
        }
        replaceQa(chars);
        addInvisible(chars);
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), chars.size()).toUtf8();
    }

private:
    static constexpr uint kCoeng = U'្';

    // A letter, a mark, or COENG and the letter under it, with the place of
    // its kind in a syllable: robat; subscripts, subscript រ last; shifters;
    // vowels before the letter, below, above; ា; signs above; ះ ៈ.
    struct Unit {
        QList<uint> chars;
        int place;
    };

    static bool isMark(uint c) { return c >= 0x17B6 && c <= 0x17DD && (c < 0x17D4 || c > 0x17DC); }

    static int placeOf(uint c)
    {
        if (c == U'៌')
            return 1;
        if (c == U'៉' || c == U'៊')
            return 4;
        if (c >= 0x17BE && c <= 0x17C5)
            return 5;
        if (c >= 0x17BB && c <= 0x17BD)
            return 6;
        if (c >= 0x17B7 && c <= 0x17BA)
            return 7;
        if (c == U'ា')
            return 8;
        if (c == U'ះ' || c == U'ៈ')
            return 10;
        return 9;
    }

    static bool hasAboveVowel(const std::vector<Unit> &s)
    {
        for (const Unit &u : s) {
            const uint c = u.chars[0];
            if (u.place == 7 || c == U'ើ' || c == U'ឿ' || c == U'័' || c == U'៝')
                return true;
        }
        return false;
    }

    // The words of the list: a letter and its marks, or a character alone.
    static std::vector<std::vector<Unit>> split(const QList<uint> &chars)
    {
        std::vector<std::vector<Unit>> syllables;
        for (qsizetype i = 0; i < chars.size(); ++i) {
            const uint c = chars[i];
            if (c == kCoeng && i + 1 < chars.size() && !syllables.empty()) {
                const uint letter = chars[++i];
                syllables.back().push_back({{c, letter}, letter == U'រ' ? 3 : 2});
            } else if (isMark(c) && !syllables.empty()) {
                syllables.back().push_back({{c}, placeOf(c)});
            } else {
                syllables.push_back({Unit{{c}, 0}});
            }
        }
        return syllables;
    }

    bool coin(int outOf = 2) { return m_random() % unsigned(outOf) == 0; }

    // The shifter that a ុ under a vowel above stands for: ៊ on a letter
    // group with one of these letters and no ប, ៉ on any other.
    static uint shifterOf(const std::vector<Unit> &s)
    {
        const std::u32string_view triisapLetters = U"កខគឃចឆជឈដឋឌឍតថទធផពភឞសហអ";
        bool ba = false, triisap = false;
        for (const Unit &u : s) {
            const uint letter = u.chars.back();
            if (u.place == 0 || u.place == 2 || u.place == 3) {
                ba = ba || letter == U'ប';
                triisap = triisap || triisapLetters.find(char32_t(letter)) != std::u32string_view::npos;
            }
        }
        return triisap && !ba ? U'៊' : U'៉';
    }

    void respell(std::vector<Unit> &s)
    {
        int above = 0, aa = 0, below = 0;
        for (const Unit &u : s) {
            above += u.place == 7;
            aa += u.place == 8;
            below += u.place == 6;
        }
        const uint shifter = shifterOf(s);
        const bool underShifter = hasAboveVowel(s) && below == 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            Unit &u = s[i];
            uint &c = u.chars.back();
            if (u.place == 2 && c == U'ត' && coin()) {
                c = U'ដ';
                ++made[SubscriptDa];
            } else if (c == U'ឱ' && coin()) {
                c = U'ឲ';
                ++made[Qoo];
            } else if (c >= U'០' && c <= U'៩' && coin()) {
                c = '0' + (c - U'០');
                ++made[LatinDigit];
            } else if (u.place == 4 && c == shifter && underShifter && coin()) {
                u = {{U'ុ'}, 6};
                ++made[UnderShifter];
            } else if (((c == U'ោ' && aa == 0) || c == U'ើ') && above == 0 && coin()) {
                // The second part must meet the first past the vowels below.
                const bool o = c == U'ោ';
                u = {{U'េ'}, 5};
                s.insert(s.begin() + std::ptrdiff_t(i) + 1, Unit{{o ? U'ា' : U'ី'}, o ? 8 : 7});
                ++made[SplitVowel];
                ++i;
            }
        }
    }

    // Any order of the marks in which marks of one place keep theirs.
    void reorder(std::vector<Unit> &s)
    {
        if (s.size() < 3 || isMark(s[0].chars[0]))
            return;
        const std::vector<Unit> before = s;
        for (std::size_t n = 0; n < 2 * s.size() * s.size(); ++n) {
            const std::size_t i = 1 + m_random() % (s.size() - 2);
            if (s[i].place != s[i + 1].place)
                std::swap(s[i], s[i + 1]);
        }
        bool moved = false;
        for (std::size_t i = 0; i < s.size(); ++i)
            moved = moved || s[i].chars != before[i].chars;
        made[Reordered] += moved;
    }

    void replaceQa(QList<uint> &chars)
    {
        for (qsizetype i = 0; i < chars.size(); ++i) {
            if (chars[i] != U'អ' || !coin(3))
                continue;
            ++made[OldQa];
            if (i + 1 < chars.size() && chars[i + 1] == U'ា') {
                chars[i] = 0x17A4;
                chars.remove(i + 1);
            } else {
                chars[i] = 0x17A3;
            }
        }
    }

    void addInvisible(QList<uint> &chars)
    {
        constexpr std::array<uint, 8> invisible = {0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF, 0x00AD, 0x17B4, 0x17B5};
        const unsigned count = m_random() % 3;
        for (unsigned n = 0; n < count; ++n) {
            chars.insert(qsizetype(m_random() % unsigned(chars.size() + 1)), invisible[m_random() % invisible.size()]);
            ++made[Invisible];
        }
    }

    std::mt19937 m_random{20240611};
};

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
    row("two syllables each in order", "ក្រំុសែ្ត", "ក្រុំស្តែ");
    // Split vowels and look-alikes.
    row("ោ typed as េ and ា", "កេាះ", "កោះ");
    row("ើ typed as េ and ី", "ដេីម", "ដើម");
    row("ា typed before េ", "កាេះ", "កោះ");
    row("េ and ា with a vowel below between", "ពេុា", "ពោុ");
    row("subscript ដ", "កណ្ដាល", "កណ្តាល");
    row("ឲ", "ឲ្យ", "ឱ្យ");
    row("ឣ", "\u17A3ង្គ", "អង្គ");
    row("ឤ", "\u17A4ម", "អាម");
    // ុ under a vowel above is the shifter drawn there.
    row("ុ under ី on ស", "សុី", "ស៊ី");
    row("ុ under ឺ on ម", "មុឺន", "ម៉ឺន");
    row("ុ under ី on ប", "បុី", "ប៉ី");
    row("ុ under ី on ព", "ពុី", "ព៊ី");
    row("ុ under ិ on ស with subscript ប", "ស្បុិ", "ស្ប៉ិ");
    row("ុ under ី on ន with subscript ត", "ន្តុី", "ន្ត៊ី");
    row("ុ under ី on ង with subscript វ", "ង្វុី", "ង្វ៉ី");
    row("ុ under ើ typed in two parts", "ហេុី", "ហ៊ើ");
    row("ុ under ាំ", "រុាំ", "រ៉ាំ");
    row("ុ under ័", "មុ័", "ម៉័");
    row("ុ without a vowel above stays", "សុខ", "សុខ");
    row("ុំ stays", "ស៊ុំ", "ស៊ុំ");
    row("ុ beside a shifter stays", "ស៊ុី", "ស៊ុី");
    // Invisible characters and digits.
    row("U+200B inside a word", "ប្រ\u200Bទេស", "ប្រទេស");
    row("U+200C", "ក\u200Cា", "កា");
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
    row("COENG before a vowel", "ក្ា", "កា");
    row("COENG twice", "ក្្ស", "ក្ស");
    row("marks without a letter", "ំុ", "ំុ");
    row("twenty marks in one syllable", "កះាុ៉ះាុ៉ះាុ៉ះាុ៉ះាុ៉", "ក៉៉៉៉៉ុុុុុាាាាាះះះះះ");
    row("marks after a space", "ក ាំ", "ក ាំ");
    row("Latin text", "Hello, world! A-b_c", "Hello, world! A-b_c");
    row("other scripts", "Ελληνικά 中文 ✓", "Ελληνικά 中文 ✓");
    row("Khmer punctuation", "ក។ខ៕", "ក។ខ៕");
    row("hyphenated name", "អែល-បេ\u200Bត", "អែល-បេត");
    row("invalid UTF-8", "\xE1\x9E", "\xEF\xBF\xBD\xEF\xBF\xBD");
    row("invalid byte between letters", "ក\xFFា", "ក\xEF\xBF\xBDា");
}

void TestKhmerFold::foldsToOneSpelling()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, folded);
    QCOMPARE(fold(typed), folded);
    QCOMPARE(fold(folded), folded);
}

void TestKhmerFold::keepsDifferentWordsApart_data()
{
    QTest::addColumn<QByteArray>("one");
    QTest::addColumn<QByteArray>("other");
    row("ដ and ត as letters", "តល់", "ដល់");
    row("different vowels", "ពិ", "ពី");
    row("a sign more", "ក៏", "ក");
    row("ៀ is not េ and ា", "កៀ", "កេា");
    row("ុំ and ំុ without a letter", "ុំ", "ំុ");
    row("the two shifters", "ប៉ី", "ប៊ី");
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
    tevorin::LineList words;
    words.loadFromBytes(tevorin::readFile(TEVORIN_LIST_FILE));
    QVERIFY(words.size() > 1000);
    Variants variants;
    int different = 0, tried = 0;
    for (std::string_view w : words) {
        const QByteArray word(w.data(), qsizetype(w.size()));
        for (int n = 0; n < 4; ++n) {
            const QByteArray variant = variants.of(word);
            ++tried;
            different += variant != word;
            if (fold(variant) != fold(word))
                QFAIL(qPrintable(QStringLiteral("%1 (%2) folds to %3, %4 to %5")
                                     .arg(QString::fromUtf8(variant), QString::fromLatin1(variant.toHex(' ')),
                                          QString::fromLatin1(fold(variant).toHex(' ')), QString::fromUtf8(word),
                                          QString::fromLatin1(fold(word).toHex(' ')))));
        }
    }
    QVERIFY2(different > tried / 2, qPrintable(QString("%1 of %2 variants differ").arg(different).arg(tried)));
    // Each way of writing a word otherwise is met many times.
    for (int kind = 0; kind < Variants::Kinds; ++kind)
        QVERIFY2(variants.made[std::size_t(kind)] >= 20,
                 qPrintable(QString("variant kind %1 made %2 times").arg(kind).arg(variants.made[std::size_t(kind)])));
}

QTEST_APPLESS_MAIN(TestKhmerFold)
#include "tst_khmerfold.moc"
