#include "main.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>

#include <exception>
#include <utility>

#include "about.h"
#include "bibletextdialog.h"
#include "application.h"
#include "constants.h"
#include "controlfont.h"
#include "help.h"
#include "listbox.h"
#include "memo.h"
#include "placement.h"
#include "shortcuts.h"
#include "textlibrary.h"
#include "wordfilter.h"

TForm1 *Form1 = nullptr;

namespace {

// Hints: English, CR LF, then Khmer with a zero-width space between words.
constexpr char kListHint[] = "Choose Words Here\r\nជ្រើស\u200Bរើស\u200Bពាក្យ\u200Bនៅ\u200Bទី\u200Bនេះ";
constexpr char kSearchHint[] = "Search Here\r\nស្វែង\u200Bរក\u200Bពាក្យ\u200Bនៅ\u200Bទី\u200Bនេះ";
// While the list holds other spellings of the search text, not the text itself.
constexpr char kOtherSpellingsHint[] =
    "Listed: Other Spellings of What You Typed\r\n"
    "បញ្ជី\u200Bនេះ\u200Bជា\u200Bការ\u200Bសរសេរ\u200Bផ្សេង\u200Bនៃ\u200Bអ្វី\u200Bដែល\u200Bអ្នក\u200Bបាន\u200Bវាយ";
constexpr char kLargerHint[] = "Make Font Larger\r\nធ្វើ\u200Bឲ្យ\u200Bពុម្ព\u200Bអក្សរ\u200Bធំ\u200Bជាង";
constexpr char kSmallerHint[] = "Make Font Smaller\r\nធ្វើ\u200Bឲ្យ\u200Bពុម្ព\u200Bអក្សរ\u200Bតូច\u200Bជាង";

// A quarter of `tint` over `base`: a tint that keeps dark text readable on a
// light base and light text on a dark one.
QColor tinted(const QColor &base, const QColor &tint)
{
    return QColor::fromRgbF((3 * base.redF() + tint.redF()) / 4, (3 * base.greenF() + tint.greenF()) / 4,
                            (3 * base.blueF() + tint.blueF()) / 4);
}

} // namespace

TForm1::TForm1(std::future<tevorin::ConcordanceTexts> texts, TextLibrary *library, QWidget *parent)
    : QMainWindow(parent), FLibrary(library), FLoading(std::move(texts))
{
    setupUi(this);
    FTitle = windowTitle();

    platform::applyFontHeights(this);
    const std::pair<QWidget *, const char *> hints[] = {
        {ListBox1, kListHint}, {Edit1, kSearchHint}, {BitBtn1, kLargerHint}, {BitBtn2, kSmallerHint}};
    for (const auto &[control, hint] : hints) {
        control->setToolTip(QString::fromUtf8(hint));
        // A screen reader says the hint as the control's description.
        control->setAccessibleDescription(control->toolTip());
    }
    // The description gives the client area; the menu bar comes on top of it.
    resize(width(), height() + MainMenu1->sizeHint().height());
    Splitter1->setSizes({ListBox1->width(), Panel1->width()});
    platform::centreOnScreenWhenShown(this);

    platform::Application::bindHandler(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    platform::Application::bindHandler(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    OpenTextAction->setShortcuts(QKeySequence::Open);
    QuitAction->setShortcuts(QKeySequence::Quit);
    OpenTextAction->setEnabled(FLibrary != nullptr);
    BuiltInAction->setEnabled(false);
    setAcceptDrops(FLibrary != nullptr);
    platform::Application::bindHandler(OpenTextAction, &QAction::triggered, this, &TForm1::OpenTextClick);
    platform::Application::bindHandler(BuiltInAction, &QAction::triggered, this, &TForm1::BuiltInClick);
    platform::Application::bindHandler(QuitAction, &QAction::triggered, this, &TForm1::QuitClick);
    if (FLibrary) {
        connect(FLibrary, &TextLibrary::openingChanged, this,
                [this](bool opening) { OpenTextAction->setEnabled(!opening); });
    }
    platform::Application::bindHandler(MenuItem2, &QAction::triggered, this, &TForm1::MenuItem2Click);
    platform::Application::bindHandler(MenuItem3, &QAction::triggered, this, &TForm1::MenuItem3Click);
    platform::Application::bindHandler(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    platform::Application::bindHandler(ListBox1, &platform::ListBox::selectionChange, this,
                                       &TForm1::ListBox1SelectionChange);

    auto *wheel = new platform::CtrlWheel(this);
    wheel->watch(ListBox1);
    wheel->watch(Memo1);
    platform::Application::bindHandler(wheel, &platform::CtrlWheel::turnedUp, this, &TForm1::BitBtn1Click);
    platform::Application::bindHandler(wheel, &platform::CtrlWheel::turnedDown, this, &TForm1::BitBtn2Click);
    // Window shortcuts, not the menu's: the Help menu's items have no keys.
    platform::bindKeys<TForm1>(this, Qt::WindowShortcut, this,
                               {{{Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}, &TForm1::BitBtn1Click},
                                {{Qt::CTRL | Qt::Key_Minus}, &TForm1::BitBtn2Click},
                                {{Qt::CTRL | Qt::Key_0}, &TForm1::ResetTextSize},
                                {{Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_L}, &TForm1::FocusSearchBox}});
    platform::bindKeys<TForm1>(Edit1, Qt::WidgetShortcut, this, {{{Qt::Key_Down}, &TForm1::Edit1ArrowDown}});
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::FormCreate()
{
    // Start-up has been loading both texts on a worker thread.
    UseTexts(FLoading.get());
}

void TForm1::UseTexts(tevorin::ConcordanceTexts texts)
{
    FWords = std::move(texts.words);
    FFoldedWords = std::move(texts.foldedWords);
    CText = std::move(texts.concordance);
    FEntries.adopt(std::move(texts.entries), CText);
    // Last: the lines it replaces may view the bytes it held.
    FTextBytes = std::move(texts.bytes);
    const std::string name = std::move(texts.name);
    if (texts.failure)
        std::rethrow_exception(texts.failure);
    ListBox1->items().clear();
    ListBox1->items().addStrings(FWords);
    Memo1->clear();
    setWindowTitle(titleFor(name));
    BuiltInAction->setEnabled(FLibrary && !name.empty());
}

QString TForm1::titleFor(const std::string &name) const
{
    if (name.empty())
        return FTitle;
    return FTitle + QStringLiteral(" \u2014 ") + QString::fromStdString(name);
}

void TForm1::OpenTextClick()
{
    if (!FLibrary)
        return;
    const QStringList paths = platform::askForBibleText(this);
    if (!paths.isEmpty())
        OpenPaths(paths);
}

void TForm1::OpenPaths(const QStringList &paths)
{
    if (FLibrary)
        FLibrary->open(paths, this, [this](tevorin::ConcordanceTexts texts) { TextOpened(std::move(texts)); });
}

void TForm1::TextOpened(tevorin::ConcordanceTexts texts)
{
    {
        // The list is refilled from the new words below.
        const QSignalBlocker quiet(Edit1);
        Edit1->clear();
    }
    UseTexts(std::move(texts));
}

void TForm1::BuiltInClick()
{
    if (!FLibrary)
        return;
    tevorin::ConcordanceTexts texts = FLibrary->loadBuiltIn();
    if (texts.failure)
        std::rethrow_exception(texts.failure);
    FLibrary->forgetChoice();
    TextOpened(std::move(texts));
}

void TForm1::QuitClick()
{
    close();
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (FLibrary && !FLibrary->opening() && !platform::droppedPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QStringList paths = platform::droppedPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    platform::Application::guarded([this, paths] { OpenPaths(paths); });
}

void TForm1::FormDestroy()
{
    FWords.clear();
    FFoldedWords = {};
    FEntries.clear();
    CText.clear();
    FTextBytes.reset();
}

void TForm1::Edit1Change()
{
    const QByteArray typed = Edit1->text().toUtf8();
    const tevorin::WordMatches matches = tevorin::searchWords(
        FWords, FFoldedWords, std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
    {
        platform::ListBoxUpdate update(*ListBox1);
        ListBox1->items().clear();
        ListBox1->items().addStrings(matches.words);
    }
    // Tinted, and a hint that a screen reader says too, while the words are
    // other spellings.
    const QString hint = QString::fromUtf8(matches.otherSpellings ? kOtherSpellingsHint : kSearchHint);
    if (Edit1->toolTip() == hint)
        return;
    QPalette palette;
    if (matches.otherSpellings) {
        palette = QApplication::palette(Edit1);
        palette.setColor(QPalette::Base, tinted(palette.color(QPalette::Base), palette.color(QPalette::Highlight)));
    }
    Edit1->setPalette(palette);
    Edit1->setToolTip(hint);
    Edit1->setAccessibleDescription(hint);
}

void TForm1::ListBox1SelectionChange()
{
    Memo1->clear();
    Memo1->replaceLines(FEntries.collect(ListBox1->selectedText()));
}

void TForm1::BitBtn1Click()
{
    const int size = platform::fontSizeOf(ListBox1).size();
    platform::setFontSize(ListBox1, size + 1);
    platform::setFontSize(Memo1, size + 1);
}

void TForm1::BitBtn2Click()
{
    const int size = platform::fontSizeOf(ListBox1).size();
    // Below one point the size model gives the face's default height and then
    // cell heights, so the text would grow again.
    if (size <= 1)
        return;
    platform::setFontSize(ListBox1, size - 1);
    platform::setFontSize(Memo1, size - 1);
}

void TForm1::ResetTextSize()
{
    platform::restoreFontHeight(ListBox1);
    platform::restoreFontHeight(Memo1);
}

void TForm1::FocusSearchBox()
{
    Edit1->setFocus(Qt::ShortcutFocusReason);
    Edit1->selectAll();
}

void TForm1::Edit1ArrowDown()
{
    ListBox1->setFocus(Qt::OtherFocusReason);
}

void TForm1::MenuItem2Click()
{
    platform::showWindow(Form3);
}

void TForm1::MenuItem3Click()
{
    platform::showWindow(Form2);
}
