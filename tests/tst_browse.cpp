// The word filter and the entry lookup in the real main window, driven with
// keyboard and mouse events.

#include "about.h"
#include "application.h"
#include "bytelists.h"
#include "help.h"
#include "listbox.h"
#include "literalscan.h"
#include "main.h"
#include "memo.h"
#include "resourcestore.h"
#include "support.h"
#include "windows.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <vector>

using tevorin::MemoryResourceStore;

namespace {

// Fixture lines are joined as plain bytes, so the header line is turned into a std::string of
// UTF-8 here.
std::string header(const char *word, const char *count)
{
    return testsupport::headerLine(word, count).toStdString();
}

// Words with an entry each, save "គ្មាន"; "ពីរ" has two header lines and the
// entry of "ហាស" holds a line that begins with "#". Runs of "ង" pad the list
// so that it scrolls.
std::vector<std::string> fixtureWords()
{
    // The order is relied on: the keyboard tests expect "១", "១០" and "១១" in rows 0 to 2, "ក" as
    // the first word with that letter, and "ឫស្សី" in the last row. A word put elsewhere or added
    // with one of the typed prefixes changes the expected rows and lists below.
    std::vector<std::string> words = {"១",  "១០",   "១១", "២",   "ក",     "កក់",       "កូន",         "កូនេលាស",
                                      "ក្រ", "គ្មាន", "ពីរ", "ហាស", "យេហូវ៉ា", "យេហូវ៉ា-នីស៊ី", "អែល-បេត-អែល"};
    std::string run;
    // `run` grows by one letter before each copy, so the words are "ង", "ងង" and so on up to 60
    // letters, which brings the list to 76 words once "ឫស្សី" is added. None of them has a header
    // line in fixtureConc(), so looking one up leaves just the empty line in the pane.
    for (int i = 0; i < 60; ++i)
        words.push_back(run += "ង");
    words.push_back("ឫស្សី");
    return words;
}

std::string fixtureConc()
{
    // Each irregular line serves a row of clickingAWordShowsItsEntry_data(), which spells out the
    // same text again; a change here needs the same change there. The second header of "ពីរ"
    // stands after the entry of "ហាស" so that its two parts are not adjacent.
    std::vector<std::string> lines = {
        // Lines before the first header line belong to no entry.
        "\t\t\t១\tក. stray",
        header("១", "២"),
        "លោក\t១\t:\t១\tព្រះ\xE2\x80\x8Bបង្កើត ១.",
        "\t\t\t២\t១. ថ្ងៃ",
        header("១០", "១"),
        "និក្ខ\t២០\t:\t១\tក្រឹត្យ ១.",
        header("១១", "១"),
        "ជន\t៧\t:\t៧២\t១. ថ្ងៃ",
        header("២", "១"),
        "លោក\t១\t:\t២\t២.\xC2\xA0ថ្ងៃ",
        header("ក", "១"),
        "ទំនុក\t២៣\t:\tច.\tក.",
        header("កក់", "១"),
        "ម៉ាថ\t៥\t:\t៣\tអ្នក ក. ស្បែក",
        header("កូន", "៤"),
        "លោក\t៤\t:\t១\tបង្កើត\xE2\x80\x8Bបាន ក.\xC2\xA0ប្រុស",
        "\t\t\t២\tក. ម្នាក់",
        "\t\t\t២\tក. ម្នាក់",
        "\t៥\t:\t៤\tក. \xE2\x80\x8Bរបស់",
        header("កូនេលាស", "១"),
        "កិច្ច\t១០\t:\t១\tឈ្មោះ ក. មេ\xE2\x80\x8Bទ័ព",
        header("ក្រ", "១"),
        "ចៅ\t៩\t:\t៩\tក.",
        header("ពីរ", "១"),
        "រស់\t១\t:\t១\tទី ព.",
        header("ហាស", "២"),
        "សុ\t១\t:\t១\tហ. មួយ",
        "#line that ends the entry",
        "សុ\t១\t:\t២\tហ. ពីរ",
        header("ពីរ", "១"),
        "យូ\t១\t:\t៣\tទី ព. ទៀត",
        header("យេហូវ៉ា", "៣០០"),
    };
    for (int i = 0; i < 300; ++i)
        lines.push_back((i % 25 == 0 ? "លោក\t" + std::to_string(i / 25 + 1) + "\t:\t" : std::string("\t\t\t"))
                        + std::to_string(i % 25 + 1) + "\tព្រះ យ. ជា\xE2\x80\x8Bម្ចាស់\xC2\xA0។");
    // These entries follow the long one, so finding them means getting past all 300 of its lines.
    lines.push_back(header("យេហូវ៉ា-នីស៊ី", "១"));
    lines.push_back("និក្ខ\t១៧\t:\t១៥\tយ.");
    lines.push_back(header("អែល-បេត-អែល", "១"));
    lines.push_back("លោក\t៣៥\t:\t៧\tកន្លែង អ. នោះ");
    lines.push_back(header("ឫស្សី", "១"));
    lines.push_back("វិវរ\t១១\t:\t១\tដើម ឫ.");

    std::string text;
    // Every line gets a CR LF, then the final pair is cut off, so the last entry, "ឫស្សី", ends at
    // the end of the data and not at a break. There are always lines here, so the subtraction
    // cannot go below zero.
    for (const std::string &line : lines)
        text += line + "\r\n";
    text.resize(text.size() - 2); // no break after the last line
    return text;
}

// Types `text` into `widget` a character at a time, as a keyboard with a
// Khmer layout does: QTest::keyClicks only knows Latin-1.
void typeText(QWidget *widget, const QString &text)
{
    // One press and release is sent per UTF-16 unit. Khmer letters each fit in one unit, so a
    // vowel sign or subscript mark arrives as a key of its own and a filter on the text runs at
    // each intermediate state.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

} // namespace

// Drives the real main window over an in-memory store and compares the list and the pane with what
// the fixtures call for. init() builds fresh windows for each test and data row, the test then
// shows Form1 and sends it events, and cleanup() destroys the windows. Expected pane text comes
// from a literal scan of the same bytes the store was given, and that scan is itself checked
// against handwritten entries in clickingAWordShowsItsEntry(). Lookups are counted through the
// list's selectionChange signal.
class TestBrowse : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickingAWordShowsItsEntry_data();
    void clickingAWordShowsItsEntry();
    void thePaneStartsAtTheHeaderAfterEveryLookup();
    void aLongEntryIsDrawnFromItsStartBeforeTheRestIsIn();
    void copyingTheWholePaneGivesTheLinesBack();
    void firstKeyWithNothingSelectedSelectsAWord_data();
    void firstKeyWithNothingSelectedSelectsAWord();
    void keyboardMovesRunOneLookupEach();
    void clicksRunOneLookupPerChangeOfWord();
    void typingListsTheWordsThatBeginWithTheText_data();
    void typingListsTheWordsThatBeginWithTheText();
    void refillingKeepsThePaneAndRunsNoLookup();
    void everyKindOfTextChangeRunsTheFilter();
    void aRefillIsOneChangeOfTheListWithRedrawingOff();

private:
    void showMainWindow();
    void clickWord(const std::string &word, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeIntoSearchBox(const QString &text);
    QByteArrayList listed() const;
    QByteArrayList paneLines() const;
    QByteArrayList expectedPane(const std::string &word) const;

    // Declared before m_windows, so that at destruction the windows built from the store go first.
    MemoryResourceStore m_store;
    std::unique_ptr<testsupport::Windows> m_windows;
    // The bytes behind the two resources, held as members so that they last through the whole
    // test.
    std::string m_list;
    std::string m_conc;
    // The lines of m_conc as the expected side reads them; init() must reload them whenever m_conc
    // is rebuilt, or expectedPane() would describe older data.
    tevorin::LineList m_concLines;
};

void TestBrowse::init()
{
    // The same test object serves every test, so without this the words would be appended to those
    // of the previous one and each would be listed twice.
    m_list.clear();
    for (const std::string &word : fixtureWords())
        m_list += word + "\r\n";
    m_conc = fixtureConc();
    m_concLines.loadFromBytes(m_conc);
    // Starting from an empty store leaves one LIST and one CONC, whatever the previous test added.
    m_store = MemoryResourceStore();
    m_store.add("TEXT", "LIST", m_list);
    m_store.add("TEXT", "CONC", m_conc);
    // The store must be filled by now, as the windows are built from it.
    m_windows = std::make_unique<testsupport::Windows>(m_store);
    // Text left by an earlier test could otherwise pass for the result of a copy or a paste.
    QApplication::clipboard()->clear();
}

void TestBrowse::cleanup()
{
    // Done here and not left to the next init(), which replaces the store's contents before it
    // builds new windows.
    m_windows.reset();
}

void TestBrowse::showMainWindow()
{
    Form1->show();
    // Focus and keyboard checks mean something only in an active window. A failure returns from
    // this helper alone; the calling test is marked as failed but runs on.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestBrowse::clickWord(const std::string &word, Qt::KeyboardModifiers modifiers)
{
    // The shared helper returns false for a word that is not in the current list, for instance one
    // the filter has removed.
    if (!testsupport::clickWord(word, modifiers))
        QFAIL(("not listed: " + word).c_str());
}

void TestBrowse::typeIntoSearchBox(const QString &text)
{
    // The click moves the focus from the list to the search box, as a user would. The text goes in
    // at the caret, so callers that expect exactly `text` start with an empty box.
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton);
    typeText(Form1->Edit1, text);
}

QByteArrayList TestBrowse::listed() const
{
    // Read from the list's items and not from what is drawn, so rows scrolled out of view count
    // too.
    QByteArrayList words;
    const platform::ListBoxItems &items = Form1->ListBox1->items();
    for (std::size_t row = 0; row < items.count(); ++row)
        words.append(QByteArray::fromStdString(items.at(row)));
    return words;
}

// The pane's paragraphs as UTF-8, exactly as held.
QByteArrayList TestBrowse::paneLines() const
{
    QByteArrayList lines;
    // Block text keeps no-break spaces, which toPlainText() would turn into ordinary ones. An
    // empty document still has one block, so an empty pane gives one empty line, not an empty
    // list.
    for (QTextBlock block = Form1->Memo1->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text().toUtf8());
    return lines;
}

// What the pane holds after the lookup of `word`: the lines of the literal
// scan, then the empty line after the last break.
QByteArrayList TestBrowse::expectedPane(const std::string &word) const
{
    // For "គ្មាន" the scan finds nothing and the result is the empty line alone; for "យេហូវ៉ា" it
    // is the header, 300 lines and the empty line, 302 in all.
    QByteArrayList lines = testsupport::byteArrays(testsupport::literalEntryScan(m_concLines, word));
    lines.append(QByteArray());
    return lines;
}

void TestBrowse::clickingAWordShowsItsEntry_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArrayList>("shown");

    // Two no-break spaces, an em dash and two more no-break spaces. Spelled out in bytes and not
    // taken from headerLine(), so that a mistake in that helper shows up here.
    const QByteArray sep = "\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0";
    QTest::newRow("word that is a proper prefix of another, one and three tabs")
        << QByteArray("កូន")
        << QByteArrayList{"កូន" + sep + "៤",
                          "លោក\t៤\t:\t១\tបង្កើត\xE2\x80\x8Bបាន ក.\xC2\xA0ប្រុស",
                          "\t\t\t២\tក. ម្នាក់",
                          "\t\t\t២\tក. ម្នាក់",
                          "\t៥\t:\t៤\tក. \xE2\x80\x8Bរបស់",
                          ""};
    QTest::newRow("the longer word") << QByteArray(
        "កូនេលាស") << QByteArrayList{"កូនេលាស" + sep + "១", "កិច្ច\t១០\t:\t១\tឈ្មោះ ក. មេ\xE2\x80\x8Bទ័ព", ""};
    QTest::newRow("hyphenated word") << QByteArray("អែល-បេត-អែល")
                                     << QByteArrayList{"អែល-បេត-អែល" + sep + "១", "លោក\t៣៥\t:\t៧\tកន្លែង អ. នោះ", ""};
    // The stray line in front of the first header ends in text much like this entry's own, so it
    // would be easy to miss if it were shown; the expected list leaves it out.
    QTest::newRow("first numeral, not the stray lines before it")
        << QByteArray("១")
        << QByteArrayList{"១" + sep + "២", "លោក\t១\t:\t១\tព្រះ\xE2\x80\x8Bបង្កើត ១.", "\t\t\t២\t១. ថ្ងៃ", ""};
    // Both parts appear in the order of the data, each under its own header, without the entry of
    // "ហាស" that lies between them.
    QTest::newRow("two header lines for one word")
        << QByteArray("ពីរ")
        << QByteArrayList{"ពីរ" + sep + "១", "រស់\t១\t:\t១\tទី ព.", "ពីរ" + sep + "១", "យូ\t១\t:\t៣\tទី ព. ទៀត", ""};
    // The header announces two lines, but the second comes after the "#" line and so belongs to no
    // entry; the count in a header does not decide how much is shown.
    QTest::newRow("# inside an entry ends it")
        << QByteArray("ហាស") << QByteArrayList{"ហាស" + sep + "២", "សុ\t១\t:\t១\tហ. មួយ", ""};
    QTest::newRow("word without an entry") << QByteArray("គ្មាន") << QByteArrayList{""};
    QTest::newRow("last word, last line without a break")
        << QByteArray("ឫស្សី") << QByteArrayList{"ឫស្សី" + sep + "១", "វិវរ\t១១\t:\t១\tដើម ឫ.", ""};
}

void TestBrowse::clickingAWordShowsItsEntry()
{
    QFETCH(QByteArray, word);
    QFETCH(QByteArrayList, shown);

    showMainWindow();
    // Showing the window selects nothing and looks nothing up, so whatever the pane holds later
    // comes from the click.
    QCOMPARE(paneLines(), QByteArrayList{""});
    clickWord(word.toStdString());
    QCOMPARE(Form1->ListBox1->selectedText(), word.toStdString());
    QCOMPARE(paneLines(), shown);
    // With `shown` written by hand, this also checks the scan itself, which is the only source of
    // expected text in the other tests.
    QCOMPARE(paneLines(), expectedPane(word.toStdString()));

    // The pane's bytes, each paragraph end read as the CR LF it stands for,
    // are those of the literal lookup.
    const QByteArray pane = Form1->Memo1->document()->toRawText().toUtf8().replace("\xE2\x80\xA9", "\r\n");
    QCOMPARE(pane, QByteArray::fromStdString(
                       testsupport::literalPaneText(testsupport::literalEntryScan(m_concLines, word.toStdString()))));
}

void TestBrowse::thePaneStartsAtTheHeaderAfterEveryLookup()
{
    showMainWindow();
    platform::Memo *pane = Form1->Memo1;
    // The order alternates between the long entry and short ones, so that a scroll position or
    // caret kept from the long entry would show in the short one, and the long one is also looked
    // up after a short one.
    for (const std::string word : {"យេហូវ៉ា", "កូន", "យេហូវ៉ា", "យេហូវ៉ា-នីស៊ី"}) {
        // Leave the previous entry scrolled to its end with the caret there.
        QTest::mouseClick(pane->viewport(), Qt::LeftButton);
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        // Just the second and fourth rounds follow the long entry. In the first round the pane is
        // empty, and in the third it holds the short entry of "កូន", which need not scroll.
        if (word != "យេហូវ៉ា")
            QVERIFY(pane->verticalScrollBar()->value() > 0 && pane->textCursor().position() > 0);

        clickWord(word);
        QCOMPARE(paneLines().first(), expectedPane(word).first());
        // Scroll bar, caret and the paragraph drawn in the top corner are checked separately,
        // since one can be right while another is not.
        QCOMPARE(pane->verticalScrollBar()->value(), 0);
        QCOMPARE(pane->textCursor().position(), 0);
        QCOMPARE(pane->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
    }
}

namespace {

// Notes, at each paint of the pane, how many paragraphs it held and which
// paragraphs were at the top and at the bottom of its visible part.
class PanePaints : public QObject {
public:
    struct Paint {
        int paragraphs, top, bottom;
    };

    // A scroll area's paint events go to its viewport, so the filter is installed there and not on
    // the pane. Qt drops the filter when this object is destroyed.
    explicit PanePaints(platform::Memo *pane) : m_pane(pane) { pane->viewport()->installEventFilter(this); }

    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The filter runs before the viewport handles the event, so the record shows the document
        // as this very paint finds it.
        if (event->type() == QEvent::Paint) {
            const QRect shown = m_pane->viewport()->rect();
            paints.push_back({m_pane->document()->blockCount(),
                              m_pane->cursorForPosition(shown.topLeft()).blockNumber(),
                              m_pane->cursorForPosition(shown.bottomLeft()).blockNumber()});
        }
        // The event is passed on, so the pane is drawn as usual.
        return false;
    }

private:
    platform::Memo *m_pane;
};

} // namespace

void TestBrowse::aLongEntryIsDrawnFromItsStartBeforeTheRestIsIn()
{
    showMainWindow();
    const std::string word = "យេហូវ៉ា";
    // 302 here, so the first paint must come with fewer than 151 paragraphs in the pane.
    const int paragraphs = static_cast<int>(expectedPane(word).size());
    // Installed after the window is shown and just before the click, to watch the paints of this
    // lookup.
    PanePaints watch(Form1->Memo1);
    clickWord(word);

    // The click's lookup drew the pane while it held only the entry's start,
    // but enough of it that the last visible line was one of the entry's.
    QVERIFY(!watch.paints.empty());
    const PanePaints::Paint first = watch.paints.front();
    QCOMPARE(first.top, 0);
    QVERIFY2(first.paragraphs < paragraphs / 2, QByteArray::number(first.paragraphs));
    // A position below the text maps to the last paragraph, so a pane with too little text to fill
    // it would give the last number. With 60 paragraphs held, for example, the bottom one may be
    // number 58 at most.
    QVERIFY2(first.bottom < first.paragraphs - 1, QByteArray::number(first.bottom));
    // Once the handler is back, the pane holds the whole entry.
    QCOMPARE(paneLines(), expectedPane(word));
}

void TestBrowse::copyingTheWholePaneGivesTheLinesBack()
{
    showMainWindow();
    for (const std::string word : {"កូន", "យេហូវ៉ា"}) {
        clickWord(word);
        QTest::mouseClick(Form1->Memo1->viewport(), Qt::LeftButton);
        QTest::keyClick(Form1->Memo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Form1->Memo1, Qt::Key_C, Qt::ControlModifier);

        // Each line ends in one line feed, not CR LF. The last one comes from the empty paragraph
        // at the end: lines "a" and "b" are copied as "a\nb\n".
        QByteArray expected;
        for (const std::string &line : testsupport::literalEntryScan(m_concLines, word))
            expected += QByteArray::fromStdString(line) + '\n';
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);
        // No-break spaces survive the copy.
        QVERIFY(QApplication::clipboard()->text().contains(QChar::Nbsp));
    }
}

void TestBrowse::firstKeyWithNothingSelectedSelectsAWord_data()
{
    // Key 0 stands for no special key: the test then types "ក" instead.
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("selected");

    QTest::newRow("Down") << int(Qt::Key_Down) << QByteArray("១");
    QTest::newRow("Up") << int(Qt::Key_Up) << QByteArray("១");
    QTest::newRow("Home") << int(Qt::Key_Home) << QByteArray("១");
    // End is the one key here that goes to the last word; Up and Page Up start from the top, as
    // there is no row to move back from.
    QTest::newRow("End") << int(Qt::Key_End) << QByteArray("ឫស្សី");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << QByteArray("១");
    QTest::newRow("type-ahead") << int(0) << QByteArray("ក");
}

void TestBrowse::firstKeyWithNothingSelectedSelectsAWord()
{
    QFETCH(int, key);
    QFETCH(QByteArray, selected);

    showMainWindow();
    platform::ListBox *list = Form1->ListBox1;
    // The list must have the focus without a click, since a click would select a word and spoil
    // the starting state.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
    QSignalSpy lookups(list, &platform::ListBox::selectionChange);
    if (key)
        QTest::keyClick(list, Qt::Key(key));
    else
        typeText(list, QStringLiteral("ក"));
    // Exactly one: a key that first set a current row and then selected it with a second signal
    // would fail here.
    QCOMPARE(lookups.count(), 1);
    QCOMPARE(list->selectedText(), selected.toStdString());
    QCOMPARE(paneLines(), expectedPane(selected.toStdString()));
}

void TestBrowse::keyboardMovesRunOneLookupEach()
{
    showMainWindow();
    platform::ListBox *list = Form1->ListBox1;
    QSignalSpy lookups(list, &platform::ListBox::selectionChange);
    // Row 75 with the full list of 76 words.
    const int last = static_cast<int>(list->items().count()) - 1;

    // `lookups` is what the step adds, not the running total.
    struct Step {
        Qt::Key key;
        int row; // -1: further down than the first row
        int lookups;
    };
    // Each step starts from the row the previous one left, so the order matters. Steps that cannot
    // move, such as Up in row 0 or Down in the last row, add nothing; the whole table adds up to
    // 9.
    const Step steps[] = {
        {Qt::Key_Down, 0, 1},   {Qt::Key_Down, 1, 1},    {Qt::Key_Down, 2, 1},    {Qt::Key_Up, 1, 1},
        {Qt::Key_Home, 0, 1},   {Qt::Key_Up, 0, 0},      {Qt::Key_Home, 0, 0},    {Qt::Key_PageDown, -1, 1},
        {Qt::Key_End, last, 1}, {Qt::Key_Down, last, 0}, {Qt::Key_PageUp, -1, 1}, {Qt::Key_Home, 0, 1},
    };
    int expected = 0;
    for (const Step &step : steps) {
        QTest::keyClick(list, step.key);
        expected += step.lookups;
        QCOMPARE(lookups.count(), expected);
        // How far a page goes depends on the height of the list, so for Page Down and Page Up only
        // the first and last rows are ruled out.
        if (step.row >= 0)
            QCOMPARE(list->itemIndex(), step.row);
        else
            QVERIFY(list->itemIndex() > 0 && list->itemIndex() < last);
        // Checked after the steps without a lookup too, where the pane must still hold the entry
        // of the selected word.
        QCOMPARE(paneLines(), expectedPane(list->selectedText()));
    }

    // Type-ahead finds the next word that begins with the typed character.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeText(list, QStringLiteral("ក"));
    // The tenth lookup. The last Home left row 0 selected, so the search runs forward from there
    // to "ក" in row 4.
    QCOMPARE(lookups.count(), ++expected);
    QCOMPARE(list->selectedText(), std::string("ក"));
    QCOMPARE(paneLines(), expectedPane("ក"));
}

void TestBrowse::clicksRunOneLookupPerChangeOfWord()
{
    showMainWindow();
    // Counts over the whole test, so the expected totals run 1, 1, 1, 2.
    QSignalSpy lookups(Form1->ListBox1, &platform::ListBox::selectionChange);

    clickWord("កូន");
    QCOMPARE(lookups.count(), 1);
    // Choosing the word already selected is no change.
    clickWord("កូន");
    QCOMPARE(lookups.count(), 1);
    // Ctrl+click leaves the one selected word selected.
    clickWord("កូន", Qt::ControlModifier);
    QCOMPARE(lookups.count(), 1);
    QCOMPARE(Form1->ListBox1->selectedText(), std::string("កូន"));
    QCOMPARE(paneLines(), expectedPane("កូន"));

    clickWord("ហាស");
    QCOMPARE(lookups.count(), 2);
    QCOMPARE(paneLines(), expectedPane("ហាស"));
}

void TestBrowse::typingListsTheWordsThatBeginWithTheText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArrayList>("words");

    // Matching goes by characters, not by what is drawn as one unit: "កូន" and "ក្រ" begin with
    // the character "ក" although a sign or subscript is attached to it. The matches keep the order
    // of the full list.
    QTest::newRow("consonant alone, with subscripts and signs after it")
        << QStringLiteral("ក") << QByteArrayList{"ក", "កក់", "កូន", "កូនេលាស", "ក្រ"};
    QTest::newRow("consonant and subscript") << QStringLiteral("ក្រ") << QByteArrayList{"ក្រ"};
    QTest::newRow("word that is a proper prefix of another") << QStringLiteral("កូន") << QByteArrayList{"កូន", "កូនេលាស"};
    QTest::newRow("hyphenated words") << QStringLiteral("យេហូវ៉ា") << QByteArrayList{"យេហូវ៉ា", "យេហូវ៉ា-នីស៊ី"};
    QTest::newRow("text ending in a hyphen") << QStringLiteral("អែល-") << QByteArrayList{"អែល-បេត-អែល"};
    QTest::newRow("numeral") << QStringLiteral("១") << QByteArrayList{"១", "១០", "១១"};
    QTest::newRow("two-digit numeral") << QStringLiteral("១០") << QByteArrayList{"១០"};
    // The space is part of the text and is not trimmed, so no word matches.
    QTest::newRow("leading space") << QStringLiteral(" ក") << QByteArrayList{};
    QTest::newRow("Latin letter") << QStringLiteral("k") << QByteArrayList{};
    // An ASCII digit is not taken for the Khmer numeral of the same value, so "1" does not find
    // "១".
    QTest::newRow("ASCII digit") << QStringLiteral("1") << QByteArrayList{};
}

void TestBrowse::typingListsTheWordsThatBeginWithTheText()
{
    QFETCH(QString, typed);
    QFETCH(QByteArrayList, words);

    showMainWindow();
    // Gives the filter a selection to drop; without it the index would be -1 from the start and
    // the check below would prove nothing.
    clickWord("ង");
    typeIntoSearchBox(typed);
    // Makes sure every typed character arrived, so that a wrong list points to the filter and not
    // to the typing.
    QCOMPARE(Form1->Edit1->text(), typed);
    QCOMPARE(listed(), words);
    QCOMPARE(Form1->ListBox1->itemIndex(), -1);
    QCOMPARE(Form1->ListBox1->verticalScrollBar()->value(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->Edit1));
}

void TestBrowse::refillingKeepsThePaneAndRunsNoLookup()
{
    showMainWindow();
    platform::ListBox *list = Form1->ListBox1;
    const QByteArrayList all = listed();
    QSignalSpy lookups(list, &platform::ListBox::selectionChange);

    // A word far down the list, so that the list is scrolled.
    clickWord("ឫស្សី");
    // Without a scrolled list, the later check that the refilled list is back at the top would
    // pass by itself.
    QVERIFY(list->verticalScrollBar()->value() > 0);
    QCOMPARE(lookups.count(), 1);
    const QByteArrayList shown = paneLines();

    // Its word is no longer listed, the pane keeps its entry.
    typeIntoSearchBox(QStringLiteral("ក"));
    // The five words that begin with "ក", the selected "ឫស្សី" not among them.
    QCOMPARE(listed().size(), qsizetype(5));
    QCOMPARE(lookups.count(), 1);
    QCOMPARE(paneLines(), shown);
    QCOMPARE(list->itemIndex(), -1);

    // Deleting the last character brings every word back, none selected and
    // the first at the top; the selection made before is gone.
    QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
    QCOMPARE(listed(), all);
    QCOMPARE(list->itemIndex(), -1);
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 0);
    QCOMPARE(lookups.count(), 1);
    QCOMPARE(paneLines(), shown);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->Edit1));

    // The next selection runs a new lookup, also of the word chosen before.
    clickWord("ឫស្សី");
    // The refill cleared the selection, so choosing the same word again counts as a change, unlike
    // a second click in clicksRunOneLookupPerChangeOfWord().
    QCOMPARE(lookups.count(), 2);
    QCOMPARE(paneLines(), expectedPane("ឫស្សី"));
    clickWord("ក");
    QCOMPARE(lookups.count(), 3);
    QCOMPARE(paneLines(), expectedPane("ក"));
}

void TestBrowse::everyKindOfTextChangeRunsTheFilter()
{
    showMainWindow();
    QLineEdit *edit = Form1->Edit1;
    const QByteArrayList all = listed();
    const QByteArrayList kon = {"កូន", "កូនេលាស"};

    typeIntoSearchBox(QStringLiteral("កូន"));
    QCOMPARE(listed(), kon);
    // The cut fills the clipboard that the paste below reads, and the two undo steps rely on cut
    // and paste being the latest edits, so these keys cannot be reordered.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier); // cut
    QCOMPARE(edit->text(), QString());
    QCOMPARE(listed(), all);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); // paste
    QCOMPARE(listed(), kon);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); // undo the paste
    QCOMPARE(listed(), all);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); // undo the cut
    QCOMPARE(listed(), kon);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete); // deletes the cluster "កូ"
    QCOMPARE(edit->text(), QStringLiteral("ន"));
    // No word in the fixture begins with "ន", so the list is empty and not left as it was.
    QCOMPARE(listed(), QByteArrayList{});
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(listed(), kon);
}

void TestBrowse::aRefillIsOneChangeOfTheListWithRedrawingOff()
{
    showMainWindow();
    platform::ListBox *list = Form1->ListBox1;
    // A refill that inserted or removed words one by one would not show up as a single reset.
    QSignalSpy resets(&list->items(), &QAbstractItemModel::modelReset);
    // The spy records that a reset happened but not the state of the list at that moment, so the
    // handler below samples updatesEnabled() while the signal is being sent.
    QList<bool> redrawingWhenReset;
    connect(&list->items(), &QAbstractItemModel::modelReset, this,
            [&] { redrawingWhenReset.append(list->updatesEnabled()); });

    typeIntoSearchBox(QStringLiteral("ក"));
    // One character typed is one change of text and so one reset; the Backspace makes the second.
    QCOMPARE(resets.count(), 1);
    QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(redrawingWhenReset, (QList<bool>{false, false}));
    // Redrawing must be on again after the refill, or the list would stay as it was last drawn.
    QVERIFY(list->updatesEnabled());
}

TEVORIN_TEST_MAIN(TestBrowse)
#include "tst_browse.moc"
