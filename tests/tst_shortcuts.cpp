// The text size from the keyboard and the mouse wheel, and the keys that move
// between the search box and the word list, on the real main window.

#include "about.h"
#include "bytelists.h"
#include "constants.h"
#include "controlfont.h"
#include "help.h"
#include "listbox.h"
#include "main.h"
#include "resourcestore.h"
#include "support.h"
#include "windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using tevorin::FontSize;
using tevorin::MemoryResourceStore;

namespace {

const QByteArray kFirstWord = "ក";

// Enough words that the list scrolls, all beginning with the first one, which
// has an entry long enough that the pane scrolls too.
QByteArray fixtureList()
{
    // Every word, the last one included, is followed by a line break.
    QByteArray list;
    QByteArray word = kFirstWord;
    // Each pass writes the current word and then lengthens it by one letter, so row n is the first
    // word with n letters after it: row 0 is the bare word, row 79 the longest. No two rows are
    // equal. Typing the first word into the search box therefore keeps all 80 rows listed, which
    // textSize checks before its steps.
    for (int i = 0; i < 80; ++i, word += "ង")
        list += word + "\r\n";
    return list;
}

QByteArray fixtureConc()
{
    // The count passed to the header is 150 in Khmer digits, the same as the number of verse lines
    // the loop adds. Change both together.
    QByteArray conc = testsupport::headerLine(kFirstWord, "១៥០");
    // The line break goes in front of each verse, so the entry ends without one.
    for (int verse = 1; verse <= 150; ++verse)
        conc += "\r\nលោក\t១\t:\t" + QByteArray::number(verse) + "\tព្រះ ក. ជា\xE2\x80\x8Bម្ចាស់";
    return conc;
}

// The controls by name, and the scroll bars of the list and the pane.
QWidget *control(const QString &name)
{
    // The two scroll bars are reached through their owners, under names that exist only in these
    // tests. Other names are looked up by object name among all descendants of the main window. An
    // unknown name gives null, which perform() reports together with the name.
    if (name == QLatin1String("list scroll bar"))
        return Form1->ListBox1->verticalScrollBar();
    if (name == QLatin1String("pane scroll bar"))
        return Form1->Memo1->verticalScrollBar();
    return Form1->findChild<QWidget *>(name);
}

// Turns the wheel with the pointer at the centre of `where`: the event goes to
// the innermost widget there, as the window system's would.
void turnWheel(QWidget *where, QPoint delta, Qt::KeyboardModifiers modifiers, Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    const QPoint global = where->mapToGlobal(where->rect().center());
    // childAt finds only visible widgets, so a scroll bar has to be on screen before the wheel can
    // turn over it. That is why the tests wait for the bars first.
    QWidget *under = Form1->childAt(Form1->mapFromGlobal(global));
    // A failed check leaves only this helper, not the test, so perform() asks afterwards whether
    // the test has failed.
    QVERIFY(under);
    // Over the list or the pane the innermost widget is normally the viewport inside the scroll
    // area, so a descendant of `where` is accepted as well as `where` itself.
    QVERIFY(under == where || where->isAncestorOf(under));
    // The turn is given as an angle, with 120 for one notch of an ordinary wheel. The pixel delta
    // stays empty.
    QWheelEvent event(under->mapFromGlobal(global), global, QPoint(), delta, Qt::NoButton, modifiers, phase, false);
    // Qt hands a wheel event that a widget ignores on to its parents only if the event is marked
    // as coming from the window system. Without the mark it would stop at the innermost widget.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(under, &event);
}

// What the user does: a key pressed while `where` has the focus, the wheel
// turned by `delta` (vertical, or sideways) over `where`, or a touchpad
// gesture begun there; `times` times.
struct Step {
    enum Kind { Key, Wheel, SidewaysWheel, GestureBegins } kind;
    // A Qt::Key for Key, the signed angle of the turn for the two wheel kinds, and unused for
    // GestureBegins.
    int value;
    Qt::KeyboardModifiers modifiers;
    QString where;
    int times;
};

// Ctrl is the default because nearly every step needs it. The modifiers come after the count, so a
// row that sets them has to spell out the 1 as well.
Step key(const QString &where, int key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    return {Step::Key, key, modifiers, where, times};
}

Step wheel(const QString &where, int delta, int times = 1, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    return {Step::Wheel, delta, modifiers, where, times};
}

void perform(const Step &step)
{
    // The control is looked up once per step, so it must exist when the step begins and outlive
    // all its repetitions.
    QWidget *where = control(step.where);
    QVERIFY2(where, qPrintable(step.where));
    for (int i = 0; i < step.times; ++i) {
        switch (step.kind) {
        // The focus is set again before each press, so a step may follow one that left it
        // elsewhere. QTest offers the key to the shortcuts first and passes it to the widget only
        // if none takes it.
        case Step::Key:
            where->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(where, Qt::Key(step.value), step.modifiers);
            // None of these keys moves the focus.
            QCOMPARE(QApplication::focusWidget(), where);
            break;
        case Step::Wheel:
            turnWheel(where, QPoint(0, step.value), step.modifiers);
            break;
        case Step::SidewaysWheel:
            turnWheel(where, QPoint(step.value, 0), step.modifiers);
            break;
        case Step::GestureBegins:
            turnWheel(where, QPoint(), step.modifiers, Qt::ScrollBegin);
            break;
        }
        // Catches a failure inside turnWheel, which returns here as if nothing had happened.
        // Without this check the remaining turns would still run and bury the first message.
        if (QTest::currentTestFailed())
            return;
    }
}

// Everything that none of the new commands may change.
struct Untouched {
    QByteArrayList items;
    // -1 when no row is selected.
    int selected;
    QString pane;
    QString search;
    // The search box keeps its own size while the list and the pane change. It is recorded twice,
    // by the size model and as the pixel size really set on the widget, so a change to either one
    // shows.
    FontSize searchFont;
    int searchPixels;
};

Untouched untouchedNow()
{
    const platform::ListBoxItems &listed = Form1->ListBox1->items();
    QByteArrayList items;
    for (std::size_t row = 0; row < listed.count(); ++row)
        items.append(QByteArray::fromStdString(listed.at(row)));
    // The values are matched to the members by position, so they must stay in the order in which
    // Untouched declares them.
    return {items,
            Form1->ListBox1->itemIndex(),
            Form1->Memo1->toPlainText(),
            Form1->Edit1->text(),
            platform::fontSizeOf(Form1->Edit1),
            Form1->Edit1->font().pixelSize()};
}

void checkUntouched(const Untouched &before)
{
    const Untouched now = untouchedNow();
    QCOMPARE(now.items, before.items);
    QCOMPARE(now.selected, before.selected);
    QCOMPARE(now.pane, before.pane);
    QCOMPARE(now.search, before.search);
    QVERIFY(now.searchFont == before.searchFont);
    QCOMPARE(now.searchPixels, before.searchPixels);
}

// The list and the pane at `height` by the size model, and their fonts with it.
void checkTextSize(int size, int height)
{
    for (QWidget *text : {static_cast<QWidget *>(Form1->ListBox1), static_cast<QWidget *>(Form1->Memo1)}) {
        // The height is negative and the widget's pixel size is the same number without the sign.
        // For 11 points, 11 × 96 / 72 = 14.67 rounds to 15, so the height is -15 and the font has
        // 15 pixels.
        QCOMPARE(platform::fontSizeOf(text).size(), size);
        QCOMPARE(platform::fontSizeOf(text).height(), height);
        QCOMPARE(text->font().pixelSize(), -height);
    }
}

} // namespace

// Lets a list of steps be a column of the data table. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<Step>)

class TestShortcuts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void textSize_data();
    void textSize();
    void wheelWithoutCtrlScrolls_data();
    void wheelWithoutCtrlScrolls();
    void keysOnlyWhileTheMainWindowIsActive();
    void searchBoxFromAnywhere_data();
    void searchBoxFromAnywhere();
    void downFromTheSearchBox_data();
    void downFromTheSearchBox();
    void keysAreWindowShortcutsBoundToTheirCommands();

private:
    void typeIntoSearchBox(const QString &text);
    void clickRow(int row);

    // Declared before the windows that are built on it, so it is destroyed after them.
    MemoryResourceStore m_store;
    std::unique_ptr<testsupport::Windows> m_windows;
};

void TestShortcuts::init()
{
    // Runs before every data row, so each row starts with a fresh store and newly created windows.
    // If the check at the end fails, Qt Test skips the test function for that row.
    m_store = MemoryResourceStore();
    m_store.add(tevorin::kTextType, tevorin::kListResource, fixtureList().toStdString());
    m_store.add(tevorin::kTextType, tevorin::kConcResource, fixtureConc().toStdString());
    m_windows = std::make_unique<testsupport::Windows>(m_store);
    QVERIFY(testsupport::showMainWindow());
}

void TestShortcuts::cleanup()
{
    m_windows.reset();
}

// A character at a time, as a Khmer keyboard layout sends them.
void TestShortcuts::typeIntoSearchBox(const QString &text)
{
    Form1->Edit1->setFocus(Qt::OtherFocusReason);
    // One event per UTF-16 unit is enough, because Khmer letters each take a single unit. An empty
    // text sends nothing, and the comparison below then checks that the box is empty.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, Form1->Edit1, Qt::Key(ch.unicode()), QString(ch), Qt::NoModifier);
    QCOMPARE(Form1->Edit1->text(), text);
}

void TestShortcuts::clickRow(int row)
{
    platform::ListBox *list = Form1->ListBox1;
    const QModelIndex index = list->model()->index(row, 0);
    // The row's rectangle is in viewport coordinates, so the row must be scrolled into view for
    // the click to hit it. The callers use rows 0, 1 and 4, close to the top.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QCOMPARE(list->itemIndex(), row);
}

// The sizes at 96 pixels per inch: 11 points (-15) at the start, and a size s
// has the height -round(s × 96 / 72).
void TestShortcuts::textSize_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");

    const QString list = "ListBox1", pane = "Memo1", search = "Edit1";
    QTest::newRow("Ctrl+wheel up over the list") << std::vector<Step>{wheel(list, 120)} << 12 << -16;
    QTest::newRow("Ctrl+wheel down over the list") << std::vector<Step>{wheel(list, -120)} << 10 << -13;
    QTest::newRow("Ctrl+wheel up over the pane") << std::vector<Step>{wheel(pane, 120)} << 12 << -16;
    QTest::newRow("Ctrl+wheel down over the pane") << std::vector<Step>{wheel(pane, -120)} << 10 << -13;
    QTest::newRow("over the list's scroll bar") << std::vector<Step>{wheel("list scroll bar", 120)} << 12 << -16;
    QTest::newRow("over the pane's scroll bar") << std::vector<Step>{wheel("pane scroll bar", -120)} << 10 << -13;
    QTest::newRow("two notches up, one by one") << std::vector<Step>{wheel(pane, 120, 2)} << 13 << -17;
    // A single event may carry several notches, and each counts: 360 / 120 = 3, so 11 points
    // become 14.
    QTest::newRow("three notches in one turn") << std::vector<Step>{wheel(pane, 360)} << 14 << -19;
    QTest::newRow("two notches down in one turn") << std::vector<Step>{wheel(list, -240)} << 9 << -12;

    // Fractions of a notch, as fine-grained wheels and touchpads send them.
    QTest::newRow("half a notch does nothing") << std::vector<Step>{wheel(list, 60)} << 11 << -15;
    QTest::newRow("two halves make a notch") << std::vector<Step>{wheel(list, 60, 2)} << 12 << -16;
    QTest::newRow("seven eighths do nothing") << std::vector<Step>{wheel(pane, 15, 7)} << 11 << -15;
    QTest::newRow("eight eighths make a notch") << std::vector<Step>{wheel(pane, 15, 8)} << 12 << -16;
    // 17 × -15 = -255, which is two whole notches down with -15 left over: 11 - 2 = 9.
    QTest::newRow("eighths down") << std::vector<Step>{wheel(pane, -15, 17)} << 9 << -12;
    // 180 is one notch with 60 left, and the next 60 completes the second: 13 points. If the rest
    // were lost, the size would stay at 12.
    QTest::newRow("the rest of a notch and a half counts")
        << std::vector<Step>{wheel(list, 180), wheel(list, 60)} << 13 << -17;
    // The fraction is shared by the two controls. If each kept its own, neither 60 would reach a
    // notch and the size would stay at 11.
    QTest::newRow("halves over the list and the pane add up")
        << std::vector<Step>{wheel(list, 60), wheel(pane, 60)} << 12 << -16;
    // The gesture's start clears the 90 collected so far, leaving only the 60 after it. Were it
    // kept, 150 would make a notch and the size would be 12.
    QTest::newRow("a new touchpad gesture starts afresh")
        << std::vector<Step>{wheel(list, 90), {Step::GestureBegins, 0, Qt::ControlModifier, list, 1}, wheel(list, 60)}
        << 11 << -15;
    // The first turn down throws away the 90, so two turns of -60 make a full notch and give 10. A
    // plain sum, 90 - 120 = -30, would leave 11.
    QTest::newRow("turning back drops the fraction")
        << std::vector<Step>{wheel(list, 90), wheel(list, -60, 2)} << 10 << -13;
    // The same the other way round: -90 is dropped and 4 × 30 = 120 gives 12, where a plain sum of
    // 30 would give 11.
    QTest::newRow("turning back before a notch")
        << std::vector<Step>{wheel(list, -90), wheel(list, 30, 4)} << 12 << -16;

    // Elsewhere, or sideways, Ctrl+wheel changes nothing.
    QTest::newRow("Ctrl+wheel over the search box") << std::vector<Step>{wheel(search, 120)} << 11 << -15;
    QTest::newRow("Ctrl+wheel over a button") << std::vector<Step>{wheel("BitBtn1", -120)} << 11 << -15;
    QTest::newRow("Ctrl+wheel sideways over the pane")
        << std::vector<Step>{{Step::SidewaysWheel, 120, Qt::ControlModifier, pane, 1}} << 11 << -15;

    // The smaller command stops at 1 point.
    QTest::newRow("wheel down to 1 point") << std::vector<Step>{wheel(list, -120, 10)} << 1 << -1;
    QTest::newRow("wheel stops at 1 point") << std::vector<Step>{wheel(list, -120, 11)} << 1 << -1;
    QTest::newRow("wheel far past the stop") << std::vector<Step>{wheel(pane, -120, 16)} << 1 << -1;
    QTest::newRow("one turn far past the stop") << std::vector<Step>{wheel(pane, -120 * 15)} << 1 << -1;
    // Notches past the stop are not saved up: after twelve down, ten of them effective, a single
    // one up already gives 2 points. 2 × 96 / 72 = 2.67 rounds to 3.
    QTest::newRow("wheel up again from the stop")
        << std::vector<Step>{wheel(list, -120, 12), wheel(pane, 120)} << 2 << -3;

    // Keys, wherever the focus is in the window.
    QTest::newRow("Ctrl+plus in the list") << std::vector<Step>{key(list, Qt::Key_Plus)} << 12 << -16;
    QTest::newRow("Ctrl+= in the search box") << std::vector<Step>{key(search, Qt::Key_Equal)} << 12 << -16;
    QTest::newRow("Ctrl+minus in the pane") << std::vector<Step>{key(pane, Qt::Key_Minus)} << 10 << -13;
    QTest::newRow("Ctrl+plus on a button, three times")
        << std::vector<Step>{key("BitBtn2", Qt::Key_Plus, 3)} << 14 << -19;
    QTest::newRow("Ctrl and the keypad's plus")
        << std::vector<Step>{key("BitBtn1", Qt::Key_Plus, 1, Qt::ControlModifier | Qt::KeypadModifier)} << 12 << -16;
    QTest::newRow("Ctrl and the keypad's minus")
        << std::vector<Step>{key(list, Qt::Key_Minus, 1, Qt::ControlModifier | Qt::KeypadModifier)} << 10 << -13;
    QTest::newRow("Ctrl+minus stops at 1 point") << std::vector<Step>{key(search, Qt::Key_Minus, 13)} << 1 << -1;
    // Keys and wheel work on one size: 11 + 1 + 1 - 3 = 10.
    QTest::newRow("keys and wheel together")
        << std::vector<Step>{key(list, Qt::Key_Plus), wheel(pane, 120), key(pane, Qt::Key_Minus, 3)} << 10 << -13;

    // Ctrl+0: back to the starting height, -15 by the size model.
    QTest::newRow("Ctrl+0 at the start") << std::vector<Step>{key(list, Qt::Key_0)} << 11 << -15;
    QTest::newRow("Ctrl+0 after larger") << std::vector<Step>{key(list, Qt::Key_Plus, 3), key(pane, Qt::Key_0)} << 11
                                         << -15;
    QTest::newRow("Ctrl+0 after smaller")
        << std::vector<Step>{wheel(pane, -120, 3), key(search, Qt::Key_0)} << 11 << -15;
    QTest::newRow("Ctrl+0 after the stop")
        << std::vector<Step>{key(list, Qt::Key_Minus, 14), key(list, Qt::Key_0)} << 11 << -15;
    // The size goes 11, 13, 11, 9, 11, so the reset is tried from above and from below.
    QTest::newRow("Ctrl+0 after both directions")
        << std::vector<Step>{wheel(list, 240), key(list, Qt::Key_0), wheel(list, -240), key("BitBtn1", Qt::Key_0)} << 11
        << -15;
    QTest::newRow("Ctrl and the keypad's 0")
        << std::vector<Step>{wheel(list, 120, 2), key(pane, Qt::Key_0, 1, Qt::ControlModifier | Qt::KeypadModifier)}
        << 11 << -15;
    // After the reset the next step counts from 11, not from the 7 points reached before it.
    QTest::newRow("larger after Ctrl+0") << std::vector<Step>{key(list, Qt::Key_Minus, 4), key(list, Qt::Key_0),
                                                              wheel(list, 120)}
                                         << 12 << -16;
}

void TestShortcuts::textSize()
{
    QFETCH(std::vector<Step>, steps);
    QFETCH(int, size);
    QFETCH(int, height);

    // All 80 words begin with this one, so the list stays full, and row 0 is the word that has the
    // long entry. Both scroll bars are needed: some rows turn the wheel over them, and the spies
    // below watch them.
    typeIntoSearchBox(QString::fromUtf8(kFirstWord));
    clickRow(0);
    QVERIFY(!Form1->Memo1->toPlainText().isEmpty());
    // The pane may need another pass of the event loop to lay out its text, so this check is
    // retried.
    QTRY_VERIFY(Form1->Memo1->verticalScrollBar()->isVisible());
    QVERIFY(Form1->ListBox1->verticalScrollBar()->isVisible());
    const Untouched before = untouchedNow();
    QCOMPARE(before.items.size(), qsizetype(80));
    // A scroll bar that moves by itself sends actionTriggered; one that only
    // follows a new font size does not.
    QSignalSpy listScrolled(Form1->ListBox1->verticalScrollBar(), &QScrollBar::actionTriggered);
    QSignalSpy paneScrolled(Form1->Memo1->verticalScrollBar(), &QScrollBar::actionTriggered);

    for (const Step &step : steps) {
        perform(step);
        if (QTest::currentTestFailed())
            return;
    }

    checkTextSize(size, height);
    checkUntouched(before);
    QCOMPARE(listScrolled.count(), 0);
    QCOMPARE(paneScrolled.count(), 0);
}

// Ctrl+wheel before and after a plain turn: the plain turn scrolls and drops
// the fraction of a notch, so the two halves make no notch.
void TestShortcuts::wheelWithoutCtrlScrolls_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("scrolled");
    QTest::newRow("the list") << "ListBox1"
                              << "list scroll bar";
    QTest::newRow("the list's scroll bar") << "list scroll bar"
                                           << "list scroll bar";
    QTest::newRow("the pane") << "Memo1"
                              << "pane scroll bar";
    QTest::newRow("the pane's scroll bar") << "pane scroll bar"
                                           << "pane scroll bar";
}

void TestShortcuts::wheelWithoutCtrlScrolls()
{
    QFETCH(QString, where);
    QFETCH(QString, scrolled);

    clickRow(0);
    auto *bar = qobject_cast<QScrollBar *>(control(scrolled));
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->value(), 0);
    const Untouched before = untouchedNow();

    // Half a notch is collected, the plain turn should drop it, and the second half then starts
    // from zero. If it survived, 60 + 60 would make a notch and the size would be 12 instead of
    // 11.
    perform(wheel(where, 60));
    // Downwards, because the bar stands at 0 and could not move up.
    perform(wheel(where, -120, 1, Qt::NoModifier));
    QVERIFY(bar->value() > 0);
    const int value = bar->value();
    perform(wheel(where, 60));

    checkTextSize(11, -15);
    QCOMPARE(bar->value(), value);
    checkUntouched(before);
}

void TestShortcuts::keysOnlyWhileTheMainWindowIsActive()
{
    // Moves the size away from its start, so that a Ctrl+0 reaching the main window from another
    // one would show. If all six keys got through, the size would go 13, 14, 13, 11 instead of
    // staying at 12.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
    checkTextSize(12, -16);

    const std::pair<QAction *, QWidget *> others[] = {{Form1->MenuItem2, Form3}, {Form1->MenuItem3, Form2}};
    for (const auto &[command, window] : others) {
        command->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        // A window may be active with no widget focused. The keys then go to the window itself,
        // and the comparison after them expects the focus still to be null.
        QWidget *focus = QApplication::focusWidget();
        QWidget *receiver = focus ? focus : window;
        QCOMPARE(receiver->window(), window);
        const Untouched before = untouchedNow();

        for (int key : {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Minus, Qt::Key_0, Qt::Key_F, Qt::Key_L})
            QTest::keyClick(receiver, Qt::Key(key), Qt::ControlModifier);
        checkTextSize(12, -16);
        QCOMPARE(QApplication::focusWidget(), focus);
        checkUntouched(before);

        // The main window must be active again before the next command is triggered and before the
        // final check, because its keys work only then.
        window->hide();
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
    }

    // Back in the main window they work again.
    Form1->ListBox1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Form1->ListBox1, Qt::Key_0, Qt::ControlModifier);
    checkTextSize(11, -15);
}

void TestShortcuts::searchBoxFromAnywhere_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("from");
    for (const auto &[key, name] : {std::pair{Qt::Key_F, "Ctrl+F"}, std::pair{Qt::Key_L, "Ctrl+L"}})
        for (const char *from : {"ListBox1", "Memo1", "BitBtn1", "BitBtn2", "Edit1"})
            QTest::addRow("%s from %s", name, from) << int(key) << QString::fromLatin1(from);
}

void TestShortcuts::searchBoxFromAnywhere()
{
    QFETCH(int, key);
    QFETCH(QString, from);

    const QString typed = QString::fromUtf8(kFirstWord + "ងង");
    typeIntoSearchBox(typed);
    clickRow(1);
    QWidget *start = control(from);
    // This focus reason does not make the line edit select its text, as tabbing into it would. The
    // selection found after the key press is therefore the command's work, also in the rows that
    // start in the search box.
    start->setFocus(Qt::OtherFocusReason);
    // In the search box itself, the caret at the end and nothing selected.
    QVERIFY(!Form1->Edit1->hasSelectedText());
    const Untouched before = untouchedNow();

    QTest::keyClick(start, Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    QCOMPARE(Form1->Edit1->selectedText(), typed);
    checkUntouched(before);
    checkTextSize(11, -15);

    // Typing now replaces the whole text.
    QTest::sendKeyEvent(QTest::Click, Form1->Edit1, Qt::Key(0x1780), QStringLiteral("ក"), Qt::NoModifier);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("ក"));
}

void TestShortcuts::downFromTheSearchBox_data()
{
    QTest::addColumn<QString>("typed");
    // The row clicked before the test goes back to the search box, or -1 for no click.
    QTest::addColumn<int>("clicked");
    // The row selected by the second Down. The first one only moves the focus, so with nothing
    // selected the second gives row 0, and with row 4 selected it gives 5.
    QTest::addColumn<int>("nextDownSelects");
    QTest::newRow("empty box, no word selected") << QString() << -1 << 0;
    QTest::newRow("after typing") << QString::fromUtf8(kFirstWord + "ងងង") << -1 << 0;
    QTest::newRow("a word selected") << QString() << 4 << 5;
    QTest::newRow("nothing listed") << QStringLiteral("ខ") << -1 << -1;
}

void TestShortcuts::downFromTheSearchBox()
{
    QFETCH(QString, typed);
    QFETCH(int, clicked);
    QFETCH(int, nextDownSelects);

    typeIntoSearchBox(typed);
    if (clicked >= 0)
        clickRow(clicked);
    // A click on a row can move the focus to the list, so the search box is entered again by its
    // own key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    const Untouched before = untouchedNow();
    QCOMPARE(before.selected, clicked);

    QTest::keyClick(Form1->Edit1, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), Form1->ListBox1);
    // Down must move the focus without selecting a word or changing the pane.
    checkUntouched(before);
    checkTextSize(11, -15);

    // The list's next Down selects as it always does.
    QTest::keyClick(Form1->ListBox1, Qt::Key_Down);
    QCOMPARE(Form1->ListBox1->itemIndex(), nextDownSelects);
    // Without a selected row there is no item to compare, and -1 is not a valid index into the
    // list of items.
    if (nextDownSelects >= 0)
        QCOMPARE(QByteArray::fromStdString(Form1->ListBox1->selectedText()), before.items.at(nextDownSelects));
    QCOMPARE(Form1->Edit1->text(), typed);
}

// The keys belong to the window (or, for Down, to the search box, and for
// Enter to the verse pane), never to the Help menu's Help and About: they
// have no keys. The File menu's Open and Quit and the Help menu's User Guide
// have the platform's standard keys, the Search menu's Search Verses…
// Ctrl+Shift+F and Go to Verse… Ctrl+G.
void TestShortcuts::keysAreWindowShortcutsBoundToTheirCommands()
{
    // A set, so the order in which findChildren returns the shortcuts does not matter. The search
    // is recursive and also takes in the controls inside the window, so an extra shortcut on one
    // of them makes the comparison fail.
    std::set<std::tuple<QString, int, QString>> bound;
    for (const QShortcut *shortcut : Form1->findChildren<QShortcut *>())
        for (const QKeySequence &keys : shortcut->keys())
            bound.emplace(shortcut->parent()->objectName(), int(shortcut->context()),
                          keys.toString(QKeySequence::PortableText));
    const int window = Qt::WindowShortcut;
    const std::set<std::tuple<QString, int, QString>> expected = {{"Form1", window, "Ctrl++"},
                                                                  {"Form1", window, "Ctrl+="},
                                                                  {"Form1", window, "Ctrl+-"},
                                                                  {"Form1", window, "Ctrl+0"},
                                                                  {"Form1", window, "Ctrl+F"},
                                                                  {"Form1", window, "Ctrl+L"},
                                                                  {"Form1", window, "Ctrl+Shift+C"},
                                                                  {"Form1", window, "Ctrl+B"},
                                                                  {"Edit1", int(Qt::WidgetShortcut), "Down"},
                                                                  {"Memo1", int(Qt::WidgetShortcut), "Return"},
                                                                  {"Memo1", int(Qt::WidgetShortcut), "Enter"}};
    QVERIFY(bound == expected);

    for (QAction *action : Form1->findChildren<QAction *>()) {
        // Standard keys differ from platform to platform, so these three actions are left out
        // instead of being compared with fixed sequences.
        if (action == Form1->OpenTextAction || action == Form1->QuitAction || action == Form1->UserGuideAction)
            continue;
        if (action == Form1->SearchVersesAction) {
            QCOMPARE(action->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}));
            continue;
        }
        if (action == Form1->GoToVerseAction) {
            QCOMPARE(action->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_G)}));
            continue;
        }
        QVERIFY2(action->shortcuts().isEmpty(), qPrintable(action->objectName()));
    }
}

TEVORIN_TEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
