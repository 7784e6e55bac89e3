// The search box when no word begins with the typed text: the list holds the
// words that begin with it in another spelling, and the search box says so,
// in the real main window, typed with key events.

#include "application.h"
#include "bytelists.h"
#include "filebytes.h"
#include "khmervariants.h"
#include "linelist.h"
#include "listbox.h"
#include "literalscan.h"
#include "main.h"
#include "memo.h"
#include "resourcestore.h"
#include "support.h"
#include "windows.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <random>
#include <string>
#include <vector>

using testsupport::listedWords;
using testsupport::typeText;

namespace {

// Both hints are compared whole with the tool tip and the description, so the line break and each
// zero-width space count.
const QString kSearchHint = QString::fromUtf8("Search Here\r\nស្វែង\u200Bរក\u200Bពាក្យ\u200Bនៅ\u200Bទី\u200Bនេះ");
const QString kOtherSpellingsHint = QString::fromUtf8(
    "Listed: Other Spellings of What You Typed\r\n"
    "បញ្ជី\u200Bនេះ\u200Bជា\u200Bការ\u200Bសរសេរ\u200Bផ្សេង\u200Bនៃ\u200Bអ្វី\u200Bដែល\u200Bអ្នក\u200Bបាន\u200Bវាយ");

// Made-up words, each stored in one of the encodings that look alike, one of
// them in two.
const std::vector<std::string> kWords = {"១",  "១០",    "១០៣",   "២",    "កណ្ដោល", "ក៌្កាត", "ខ្ញុំរ",   "ដោមស", "ទើរ", "ម្យ៉ុង",
                                         "ស៊ីវ", "ស្ត្រែង", "ស្រ្តែង", "អង្គា", "អាមន",  "ឱ្យរ",  "ប្រទាល", "ពោុក",  "ស្លាប"};

// One entry for each word.
std::string concordanceOf(const std::vector<std::string> &words)
{
    std::string conc;
    for (const std::string &word : words) {
        if (!conc.empty())
            conc += "\r\n";
        // The entry's one verse quotes the word's first three bytes. A Khmer letter or digit takes
        // three bytes in UTF-8, so this is one whole character: "១០៣", nine bytes long, gives "១".
        // A word starting with an ASCII character would be cut elsewhere.
        conc += testsupport::headerLine(QByteArray::fromStdString(word)).toStdString() + "\r\nលោក\t១\t:\t១\t"
                + word.substr(0, 3) + ".";
    }
    return conc;
}

// A point of the search box's background, right of any text it holds.
QRgb backgroundPixel()
{
    // Six pixels in from the right edge at half height, so the sample stays clear of the frame. It
    // reads what is really drawn, and is only of use while the typed text is too short to reach
    // that point.
    QLineEdit *edit = Form1->Edit1;
    return edit->grab().toImage().pixel(edit->width() - 6, edit->height() / 2);
}

void clearSearchBox()
{
    // Emptied with key events, like the typing, so the list and the hint are updated the way they
    // are for a user.
    QTest::keyClick(Form1->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
}

} // namespace

class TestOtherSpellings : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void typingListsTheWords_data();
    void typingListsTheWords();
    void theHintComesAndGoes();
    void typingAnyEncodingOfAWordOfTheFullListListsIt();

private:
    void showWindows(const std::string &list, const std::string &conc);

    // Declared before the windows built on it, so it is destroyed after them.
    tevorin::MemoryResourceStore m_store;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestOtherSpellings::cleanup()
{
    // Qt Test calls this after each test function and each data row, also after a failed one. No
    // window is left when showWindows() refills the store for the next row.
    m_windows.reset();
}

void TestOtherSpellings::showWindows(const std::string &list, const std::string &conc)
{
    // Starts from an empty store, so that no list or concordance of an earlier row remains in it.
    m_store = tevorin::MemoryResourceStore();
    m_store.add("TEXT", "LIST", list);
    m_store.add("TEXT", "CONC", conc);
    m_windows = std::make_unique<testsupport::Windows>(m_store);
    QVERIFY(testsupport::showMainWindow());
    // The click gives the search box the keyboard focus before any key is sent.
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton);
}

void TestOtherSpellings::typingListsTheWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArrayList>("words");
    QTest::addColumn<bool>("otherSpellings");
    // The two helpers differ only in the last column. A text that no word matches in any spelling
    // belongs here too: its list is empty and the hint must stay the usual one.
    const auto exact = [](const char *name, const char *typed, const QByteArrayList &words) {
        QTest::newRow(name) << QString::fromUtf8(typed) << words << false;
    };
    const auto other = [](const char *name, const char *typed, const QByteArrayList &words) {
        QTest::newRow(name) << QString::fromUtf8(typed) << words << true;
    };

    // Typed as stored: the words that begin with the text, as ever.
    exact("a word as stored", "ស្ត្រែង", {"ស្ត្រែង"});
    exact("its other stored spelling", "ស្រ្តែង", {"ស្រ្តែង"});
    // Expected words stand in the order of kWords, as the comparison is one of order too.
    exact("a consonant", "ស", {"ស៊ីវ", "ស្ត្រែង", "ស្រ្តែង", "ស្លាប"});
    exact("Khmer digits", "១០", {"១០", "១០៣"});
    exact("a word with ដ as stored", "កណ្ដោល", {"កណ្ដោល"});
    exact("no word in any spelling", "ហ", {});
    exact("a Latin letter", "k", {});

    // Typed otherwise: each fold at least once.
    other("ASCII digits", "10", {"១០", "១០៣"});
    // No stored word starts with an ASCII digit, so even "1" is found only by way of "១", and
    // lists all three words that begin with it.
    other("an ASCII digit", "1", {"១", "១០", "១០៣"});
    other("ASCII and Khmer digits", "1០", {"១០", "១០៣"});
    other("subscript ត for subscript ដ", "កណ្តោល", {"កណ្ដោល"});
    other("robat typed after the subscript", "ក្ក៌ា", {"ក៌្កាត"});
    other("ំ typed before ុ", "ខ្ញំុ", {"ខ្ញុំរ"});
    other("ោ typed as េ and ា", "ដេាម", {"ដោមស"});
    other("ើ typed as េ and ី", "ទេីរ", {"ទើរ"});
    other("ា typed before េ, ុ between", "ពាុេក", {"ពោុក"});
    other("shifter typed before the subscript", "ម៉្យុង", {"ម្យ៉ុង"});
    other("ុ under ី for the shifter", "សុីវ", {"ស៊ីវ"});
    // The typed order is stored nowhere. It matches two words that differ only in the order of
    // their subscripts, and both must be listed.
    other("subscript រ typed before the vowel, both stored spellings", "ស្តែ្រ", {"ស្ត្រែង", "ស្រ្តែង"});
    other("ឣ", "\u17A3ង្គ", {"អង្គា"});
    other("ឤ", "\u17A4មន", {"អាមន"});
    other("ឲ", "ឲ្យ", {"ឱ្យរ"});
    other("a zero-width space inside", "ប្រ\u200Bទា", {"ប្រទាល"});
    other("a soft hyphen and a zero-width joiner", "ប\u00AD្រ\u200Dទ", {"ប្រទាល"});
    other("COENG typed twice", "ប្្រ", {"ប្រទាល"});
}

void TestOtherSpellings::typingListsTheWords()
{
    QFETCH(QString, typed);
    QFETCH(QByteArrayList, words);
    QFETCH(bool, otherSpellings);

    std::string list;
    for (const std::string &word : kWords)
        list += word + "\r\n";
    showWindows(list, concordanceOf(kWords));
    typeText(Form1->Edit1, typed);
    // The box keeps the text as typed; the spelling that was matched is not written back into it.
    QCOMPARE(Form1->Edit1->text(), typed);
    QCOMPARE(listedWords(), words);
    // Listing words selects none of them, not even when just one is left.
    QCOMPARE(Form1->ListBox1->itemIndex(), -1);
    QCOMPARE(Form1->Edit1->toolTip(), otherSpellings ? kOtherSpellingsHint : kSearchHint);
    QCOMPARE(testsupport::searchBoxDescription(), otherSpellings ? kOtherSpellingsHint : kSearchHint);
    QCOMPARE(testsupport::searchBoxTinted(), otherSpellings);
}

void TestOtherSpellings::theHintComesAndGoes()
{
    std::string list;
    for (const std::string &word : kWords)
        list += word + "\r\n";
    showWindows(list, concordanceOf(kWords));
    QLineEdit *edit = Form1->Edit1;
    // Taken while the box is still empty, as the untinted colour that the steps below are compared
    // with.
    const QRgb plain = backgroundPixel();

    struct Step {
        const char *typed; // Backspace when empty
        QByteArrayList words;
        bool otherSpellings;
    };
    // The steps build on each other: each one adds to or shortens the text the one before it left.
    // After "ស្ត" only "ស្ត្រែង" is listed, since a word beginning with the typed text keeps other
    // spellings out. The last step makes the text "១2", which lists nothing although "២" is a
    // word, because no word begins with "១២".
    const Step steps[] = {
        // "ស្តែ្រង" a letter at a time: as typed while a word begins so, then
        // no word in either spelling until the subscript រ completes another.
        {"ស", {"ស៊ីវ", "ស្ត្រែង", "ស្រ្តែង", "ស្លាប"}, false},
        {"្", {"ស្ត្រែង", "ស្រ្តែង", "ស្លាប"}, false},
        {"ត", {"ស្ត្រែង"}, false},
        {"ែ", {}, false},
        {"្", {}, false},
        {"រ", {"ស្ត្រែង", "ស្រ្តែង"}, true},
        {"ង", {"ស្ត្រែង", "ស្រ្តែង"}, true},
        {"", {"ស្ត្រែង", "ស្រ្តែង"}, true},
        {"", {}, false},
        {"រ", {"ស្ត្រែង", "ស្រ្តែង"}, true},
        {"", {}, false},
        {"", {}, false},
        {"", {"ស្ត្រែង"}, false},
        {"", {"ស្ត្រែង", "ស្រ្តែង", "ស្លាប"}, false},
        {"", {"ស៊ីវ", "ស្ត្រែង", "ស្រ្តែង", "ស្លាប"}, false},
        {"", testsupport::byteArrays(kWords), false},
        // Gone as soon as a word begins with the text again.
        {"១", {"១", "១០", "១០៣"}, false},
        {"0", {"១០", "១០៣"}, true},
        {"៣", {"១០៣"}, true},
        {"", {"១០", "១០៣"}, true},
        {"", {"១", "១០", "១០៣"}, false},
        {"2", {}, false},
    };
    for (const Step &step : steps) {
        if (*step.typed)
            typeText(edit, QString::fromUtf8(step.typed));
        else
            QTest::keyClick(edit, Qt::Key_Backspace);
        // The box's text names the failing step in the messages below.
        const QByteArray at = edit->text().toUtf8();
        QVERIFY2(listedWords() == step.words, at.constData());
        QVERIFY2(testsupport::searchBoxTinted() == step.otherSpellings, at.constData());
        // Checks the drawn colour as well, so a tint that is set but not visible fails.
        QVERIFY2((backgroundPixel() != plain) == step.otherSpellings, at.constData());
        QVERIFY2(edit->toolTip() == (step.otherSpellings ? kOtherSpellingsHint : kSearchHint), at.constData());
        QVERIFY2(testsupport::searchBoxDescription() == edit->toolTip(), at.constData());
    }

    // A word listed in another spelling shows its own entry.
    clearSearchBox();
    typeText(edit, QStringLiteral("សុីវ"));
    QVERIFY(testsupport::searchBoxTinted());
    // "ស៊ីវ" is the only word listed for this text, so it is in the first row.
    const QModelIndex row = Form1->ListBox1->items().index(0);
    QTest::mouseClick(Form1->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Form1->ListBox1->visualRect(row).center());
    // The pane's first line is the entry's header without its first byte, and has the stored
    // spelling, not the typed one.
    QCOMPARE(Form1->Memo1->document()->firstBlock().text(), QString::fromUtf8(testsupport::headerLine("ស៊ីវ").mid(1)));
    QVERIFY(testsupport::searchBoxTinted());

    // Emptying the box lists every word, with the hint as it was.
    clearSearchBox();
    QCOMPARE(listedWords().size(), qsizetype(kWords.size()));
    QVERIFY(!testsupport::searchBoxTinted());
    QCOMPARE(backgroundPixel(), plain);
    QCOMPARE(edit->toolTip(), kSearchHint);
    QCOMPARE(testsupport::searchBoxDescription(), kSearchHint);
}

// Random words of the full-scale list, each typed in a random encoding that
// looks the same: the list holds the word.
void TestOtherSpellings::typingAnyEncodingOfAWordOfTheFullListListsIt()
{
    const std::string list = tevorin::readFile(TEVORIN_LIST_FILE);
    showWindows(list, "");
    tevorin::LineList words;
    words.loadFromBytes(list);
    // Also keeps the remainder below from dividing by zero, should the list come out empty.
    QVERIFY(words.size() > 6000);

    testsupport::KhmerVariants variants;
    // The fixed seed picks the same words of a given list in each run.
    std::mt19937 random(7);
    int typedOtherwise = 0, foundAsTyped = 0;
    const int tries = 300;
    for (int n = 0; n < tries; ++n) {
        const std::string_view w = words[random() % words.size()];
        const QByteArray word(w.data(), qsizetype(w.size()));
        const QByteArray variant = variants.of(word);
        clearSearchBox();
        typeText(Form1->Edit1, QString::fromUtf8(variant));
        const QByteArrayList shown = listedWords();
        if (shown.contains(word)) {
            // Adds one only if the box is tinted. A variant may equal the stored word, which is
            // then listed without the hint.
            typedOtherwise += testsupport::searchBoxTinted();
            continue;
        }
        // A word that begins with the variant's bytes is listed as typed.
        const QByteArrayList asTyped =
            testsupport::byteArrays(testsupport::literalFilter(words, testsupport::bytesOf(variant)));
        // The word may be missing only if other words begin with the variant's very bytes, and
        // then exactly those must be listed. An empty result is a failure, since the word itself
        // should have been found.
        if (asTyped.isEmpty() || shown != asTyped)
            QFAIL(qPrintable(
                QStringLiteral("%1 typed as %2 (%3) lists %4 words")
                    .arg(QString::fromUtf8(word), QString::fromUtf8(variant), QString::fromLatin1(variant.toHex(' ')))
                    .arg(shown.size())));
        ++foundAsTyped;
    }
    // Of 300 tries at least 101 must be found through another spelling, or the variants would
    // hardly test the folding.
    QVERIFY2(typedOtherwise > tries / 3, qPrintable(QString::number(typedOtherwise)));
    // At most 5 tries may end in the exception above, so that it can't hide a search that often
    // misses the word.
    QVERIFY2(foundAsTyped < tries / 50, qPrintable(QString::number(foundAsTyped)));
}

TEVORIN_TEST_MAIN(TestOtherSpellings)
#include "tst_otherspellings.moc"
