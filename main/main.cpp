/*
 * Runs the main window: typing filters the word list, selecting a word collects its entry into the
 * pane, and commands open further windows on that entry or on the verses. These work on one set of
 * texts, which UseTexts swaps in after start-up and whenever the library hands over another text.
 * FShown is the entry now in the pane, shared with the Verse and counts windows so that they stay
 * in step. The order of steps in UseTexts and FormDestroy matters, because some of these objects
 * refer to bytes or texts that others hold.
 */
#include "main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

#include "about.h"
#include "bibletextdialog.h"
#include "application.h"
#include "bookcountswindow.h"
#include "constants.h"
#include "controlfont.h"
#include "guidewindow.h"
#include "kepttextsindexing.h"
#include "excludedwords.h"
#include "help.h"
#include "listbox.h"
#include "memo.h"
#include "placement.h"
#include "reading.h"
#include "searchwindow.h"
#include "shortcuts.h"
#include "textlibrary.h"
#include "textmarks.h"
#include "utf8.h"
#include "verseindexing.h"
#include "versewindow.h"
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
// While the pane is empty and the built-in concordance is the sample of
// made-up words.
constexpr char kSampleNotice[] =
    "This is a sample of made-up words. To use your own Khmer Bible: File > Open Bible Text\u2026 (Ctrl+O)\n"
    "នេះ\u200Bជា\u200Bគំរូ\u200Bនៃ\u200Bពាក្យ\u200Bប្រឌិត។ ដើម្បី\u200Bប្រើ\u200Bព្រះ\u200Bគម្ពីរ\u200Bភាសា\u200Bខ្មែរ"
    "\u200Bរបស់\u200Bអ្នក៖ ឯកសារ > Open Bible Text\u2026 (Ctrl+O)";
// While the text lists no word: an excluded word it is or begins with, and
// the word after it; or, for a text with verse texts, where to look instead.
constexpr char kLeftOut[] = "left out of the concordance: ";
constexpr char kWordAfter[] = "; the word after it: ";
constexpr char kLeftOutKhmer[] = "មិន\u200Bមាន\u200Bក្នុង\u200Bសន្ទស្សន៍: ";
constexpr char kWordAfterKhmer[] = "; ពាក្យ\u200Bបន្ទាប់: ";
constexpr char kSearchVersesPointer[] = "Search | Search Verses… (Ctrl+Shift+F) finds it in the verses";
constexpr char kSearchVersesPointerKhmer[] = "ស្វែង\u200Bរក\u200Bក្នុង\u200Bខ\u200Bគម្ពីរ (Ctrl+Shift+F)";
constexpr char kNoWordListed[] = "No word of the list begins with this: ";
constexpr char kNoWordListedKhmer[] = "គ្មាន\u200Bពាក្យ\u200Bក្នុង\u200Bបញ្ជី\u200Bទេ: ";
constexpr char kIndexingHint[] = "The verse texts are being indexed for the search\r\n"
                                 "កំពុង\u200Bរៀបចំ\u200Bអត្ថបទ\u200Bខ\u200Bគម្ពីរ\u200Bសម្រាប់\u200Bការ\u200Bស្វែង\u200Bរក";
constexpr char kNoVerseTextsHint[] = "This concordance holds no verse texts: it was not built from a Bible text\r\n"
                                     "សន្ទស្សន៍\u200Bនេះ\u200Bគ្មាន\u200Bអត្ថបទ\u200Bខ\u200Bគម្ពីរ\u200Bទេ";

// The commands beside the verse pane, as its context menu names them.
constexpr char kShowVerse[] = "Show Verse";
constexpr char kCopyWithReferences[] = "Copy with References";
constexpr char kOccurrencesByBook[] = "Occurrences by Book";
// Each of these two sequences is used twice, for the window's shortcut and for the context menu
// that names it, so the two cannot differ.
const QKeySequence kCopyWithReferencesKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
const QKeySequence kOccurrencesByBookKeys(Qt::CTRL | Qt::Key_B);
const QKeySequence kSearchVersesKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
const QKeySequence kGoToVerseKeys(Qt::CTRL | Qt::Key_G);

// What the reader set, in the reader's settings: the main window's place
// and size, the word list's width, the text size and the word last shown,
// and the places and sizes of the Verse and the counts window.
const QString kMainWindowKey = QStringLiteral("MainWindow");
const QString kListWidthKey = QStringLiteral("MainWindow/listWidth");
const QString kTextSizeKey = QStringLiteral("MainWindow/textSize");
const QString kWordKey = QStringLiteral("MainWindow/word");
const QString kVerseWindowKey = QStringLiteral("VerseWindow");
const QString kCountsWindowKey = QStringLiteral("CountsWindow");

// Whether the reader keeps a text: only then does the program keep what the
// reader set in its windows.
bool keepsText(TextLibrary *library)
{
    // Without a library the answer is no, so a null pointer is allowed here.
    return library && library->keepsAnyText();
}

// Shows a window beside the pane: the first time in the run where it was at
// the end of the last run, when the settings say, else as secondary windows
// show.
void showWhereLastLeft(QWidget *window, const platform::WindowSettings &settings, const QString &key, bool &placed)
{
    // `placed` belongs to the caller and turns true at the first showing. From then on the
    // settings are passed over, so a window the reader has moved does not jump back, and
    // NoteSecondaryWindows knows that there is a place to keep.
    const auto placement = placed ? std::nullopt : settings.placement(key);
    placed = true;
    if (placement)
        platform::showWindowAt(window, placement->geometry);
    else
        platform::showWindow(window);
}

// What the search box's hint says of a text that is, or begins with, an
// excluded word; with `searchable`, where the verses are searched for it.
QString excludedHint(const tevorin::ExcludedStart &start, const tevorin::LineList &words, bool searchable)
{
    std::string english = kLeftOut + std::string(start.excluded);
    std::string khmer = kLeftOutKhmer + std::string(start.excluded);
    // `wordAfter` is an index into `words`. When there is one, the hint names it and does not
    // point to the verse search.
    if (start.wordAfter) {
        english += kWordAfter + std::string(words[*start.wordAfter]);
        khmer += kWordAfterKhmer + std::string(words[*start.wordAfter]);
    } else if (searchable) {
        english += std::string("; ") + kSearchVersesPointer;
        khmer += std::string("; ") + kSearchVersesPointerKhmer;
    }
    return platform::fromUtf8(english + "\r\n" + khmer);
}

} // namespace

// Builds the window while the texts are still loading: commands that need them start disabled, and
// FormCreate later takes the texts from FLoading. `library` may be null; then no text can be
// opened, dropped or kept.
TForm1::TForm1(std::future<tevorin::ConcordanceTexts> texts, TextLibrary *library, QWidget *parent)
    : QMainWindow(parent), FLibrary(library), FIndexing(new VerseIndexing(this)), FLoading(std::move(texts))
{
    setupUi(this);
    // The plain title is kept, since titleFor() appends the name of each opened text to it and
    // returns to it for the built-in one.
    FTitle = windowTitle();
    // Named for what is built in: the sample of made-up words, or a real text.
    BuiltInAction->setText(QString::fromUtf8(tevorin::kBuiltInItem));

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
    // The widths from the description are the starting sizes; RestoreSettings below may replace
    // the list's.
    Splitter1->setSizes({ListBox1->width(), Panel1->width()});
    // The condition is passed as a function because its answer can change during the run, for
    // instance when the reader keeps a first text.
    FSettings = platform::WindowSettings(FLibrary ? FLibrary->kept().settings() : QString(),
                                         [library] { return keepsText(library); });
    // Comes after the resize, so that a restored geometry has the last word and a window without
    // one is centred at its full size.
    if (!RestoreSettings())
        platform::centreOnScreenWhenShown(this);

    platform::Application::bindHandler(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    platform::Application::bindHandler(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    OpenTextAction->setShortcuts(QKeySequence::Open);
    QuitAction->setShortcuts(QKeySequence::Quit);
    setAcceptDrops(FLibrary != nullptr);
    // The library lists the kept texts while the texts load; the menu shows
    // them once the creation handler has taken the texts.
    BuiltInAction->setChecked(true);
    for (QAction *action : {OpenTextAction, BuiltInAction, RemoveTextAction})
        action->setEnabled(false);
    platform::Application::bindHandler(OpenTextAction, &QAction::triggered, this, &TForm1::OpenTextClick);
    platform::Application::bindHandler(BuiltInAction, &QAction::triggered, this, &TForm1::BuiltInClick);
    platform::Application::bindHandler(RemoveTextAction, &QAction::triggered, this, &TForm1::RemoveTextClick);
    platform::Application::bindHandler(QuitAction, &QAction::triggered, this, &TForm1::QuitClick);
    if (FLibrary) {
        platform::Application::bindHandler(FLibrary, &TextLibrary::openingChanged, this, &TForm1::UpdateTextsMenu);
        platform::Application::bindHandler(FLibrary, &TextLibrary::keptChanged, this, &TForm1::KeptTextsChanged);
    }
    UserGuideAction->setShortcuts(QKeySequence::HelpContents);
    platform::Application::bindHandler(UserGuideAction, &QAction::triggered, this, &TForm1::UserGuideClick);
    SearchVersesAction->setShortcut(kSearchVersesKeys);
    // Stays off until VersesIndexed finds an index to search.
    SearchVersesAction->setEnabled(false);
    // The command's tooltip says why it is disabled.
    SearchMenu->setToolTipsVisible(true);
    platform::Application::bindHandler(SearchVersesAction, &QAction::triggered, this, &TForm1::SearchVersesClick);
    GoToVerseAction->setShortcut(kGoToVerseKeys);
    platform::Application::bindHandler(GoToVerseAction, &QAction::triggered, this, &TForm1::GoToVerseClick);
    platform::Application::bindHandler(FIndexing, &VerseIndexing::indexed, this, &TForm1::VersesIndexed);
    platform::Application::bindHandler(MenuItem2, &QAction::triggered, this, &TForm1::MenuItem2Click);
    platform::Application::bindHandler(MenuItem3, &QAction::triggered, this, &TForm1::MenuItem3Click);
    platform::Application::bindHandler(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    platform::Application::bindHandler(Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1Enter);
    platform::Application::bindHandler(ListBox1, &platform::ListBox::selectionChange, this,
                                       &TForm1::ListBox1SelectionChange);

    // Turning the wheel over either the list or the pane runs the same handlers as the two
    // buttons, which change both sizes together.
    auto *wheel = new platform::CtrlWheel(this);
    wheel->watch(ListBox1);
    wheel->watch(Memo1);
    platform::Application::bindHandler(wheel, &platform::CtrlWheel::turnedUp, this, &TForm1::BitBtn1Click);
    platform::Application::bindHandler(wheel, &platform::CtrlWheel::turnedDown, this, &TForm1::BitBtn2Click);
    // Window shortcuts, not the menu's: the Help menu's Help and About have
    // no keys.
    platform::bindKeys<TForm1>(this, Qt::WindowShortcut, this,
                               {{{Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}, &TForm1::BitBtn1Click},
                                {{Qt::CTRL | Qt::Key_Minus}, &TForm1::BitBtn2Click},
                                {{Qt::CTRL | Qt::Key_0}, &TForm1::ResetTextSize},
                                {{Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_L}, &TForm1::FocusSearchBox}});
    // Bound to the search box alone, so that Down keeps its usual meaning in the list and the
    // pane.
    platform::bindKeys<TForm1>(Edit1, Qt::WidgetShortcut, this, {{{Qt::Key_Down}, &TForm1::Edit1ArrowDown}});

    // From here on FShown is not null: an empty entry stands for an empty pane, and the handlers
    // use it without a test.
    FShown = std::make_shared<const tevorin::PaneEntry>();
    platform::bindKeys<TForm1>(this, Qt::WindowShortcut, this,
                               {{{kCopyWithReferencesKeys}, &TForm1::CopyWithReferences},
                                {{kOccurrencesByBookKeys}, &TForm1::OccurrencesByBook}});
    // The pane is read-only: Enter inserts nothing there.
    platform::bindKeys<TForm1>(Memo1, Qt::WidgetShortcut, this,
                               {{{Qt::Key_Return, Qt::Key_Enter}, &TForm1::ShowVerseAtCaret}});
    platform::Application::bindHandler(Memo1, &platform::Memo::doubleClicked, this, &TForm1::ShowVerseAtCaret);
    connect(Memo1, &platform::Memo::contextMenuOpening, this,
            [this](QMenu *menu, int line) { platform::Application::guarded([&] { Memo1ContextMenu(menu, line); }); });
}

TForm1::~TForm1()
{
    // Qt deletes child objects in the base destructor, after this body, so FIndexing still exists
    // when FormDestroy stops it.
    FormDestroy();
}

// Waits for the worker and puts its texts in place. A future gives its result once, so this must
// not run twice. If loading failed, the exception leaves from here and the last word is not
// restored.
void TForm1::FormCreate()
{
    // Start-up has been loading both texts on a worker thread.
    UseTexts(FLoading.get());
    // Copied into the queued call below, which runs after this function has returned.
    const std::string word = FSettings.value(kWordKey).toString().toStdString();
    // Once the window is up: the entry must not hold up its first showing.
    if (!word.empty())
        QMetaObject::invokeMethod(
            this, [this, word] { platform::Application::guarded([&] { RestoreWordShown(word); }); },
            Qt::QueuedConnection);
}

// Applies the settings that are there and returns whether they held a window placement; on false
// the constructor centres the window. A missing number reads as 0, which the tests for the width
// and the size both pass over.
bool TForm1::RestoreSettings()
{
    const int listWidth = FSettings.value(kListWidthKey).toInt();
    if (listWidth > 0)
        Splitter1->setSizes({listWidth, Panel1->width()});
    const int size = FSettings.value(kTextSizeKey).toInt();
    if (size >= 1 && size != platform::fontSizeOf(ListBox1).size()) {
        platform::setFontSize(ListBox1, size);
        platform::setFontSize(Memo1, size);
    }
    const auto placement = FSettings.placement(kMainWindowKey);
    if (!placement)
        return false;
    // The normal geometry is set before the maximised state, so that leaving that state brings the
    // window back to it.
    setGeometry(placement->geometry);
    if (placement->maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// Selects the row whose word has exactly these bytes. A word that the present list lacks leaves
// the selection as it is.
void TForm1::RestoreWordShown(const std::string &word)
{
    const platform::ListBoxItems &items = ListBox1->items();
    for (std::size_t row = 0; row < items.count(); ++row) {
        if (items.at(row) == word) {
            ListBox1->selectRow(static_cast<int>(row));
            return;
        }
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Runs before the base class handles the close, while the windows still have their places to
    // note.
    platform::Application::guarded([this] { KeepSettings(); });
    QMainWindow::closeEvent(event);
}

void TForm1::KeepSettings()
{
    FSettings.notePlacement(kMainWindowKey, this);
    FSettings.setValue(kListWidthKey, ListBox1->width());
    // One size is enough, because the list and the pane are set to the same size.
    FSettings.setValue(kTextSizeKey, platform::fontSizeOf(ListBox1).size());
    // With no word shown an invalid QVariant is stored, so that no earlier word stays behind to be
    // restored.
    FSettings.setValue(kWordKey, FShown->word().empty() ? QVariant() : QString::fromStdString(FShown->word()));
    NoteSecondaryWindows();
    FSettings.write();
}

// Notes the places of the windows that exist and have been shown in this run. A window made but
// not yet shown has no place of the reader's choosing, and noting it would overwrite the one kept
// from the last run.
void TForm1::NoteSecondaryWindows()
{
    if (FVerseWindow && FVersePlaced)
        FSettings.notePlacement(kVerseWindowKey, FVerseWindow);
    if (FBookCountsWindow && FCountsPlaced)
        FSettings.notePlacement(kCountsWindowKey, FBookCountsWindow);
}

// Replaces the texts and all that was made from them. The order is the point: the indexing stops
// first, the windows showing old lines go next, and the old bytes are let go after the members
// that may view them have been replaced. A failure carried in `texts` is thrown late, once the
// menu is up to date.
void TForm1::UseTexts(tevorin::ConcordanceTexts texts)
{
    // The index being made reads the verse texts replaced.
    FIndexing->stop();
    FWords = std::move(texts.words);
    FFoldedWords = std::move(texts.foldedWords);
    CText = std::move(texts.concordance);
    // The new concordance text must already be in CText, since the entries are adopted together
    // with it.
    FEntries.adopt(std::move(texts.entries), CText);
    FVerses = std::move(texts.verses);
    // The windows beside the pane show lines of the texts replaced.
    FShown = std::make_shared<const tevorin::PaneEntry>();
    // Has to come before the deletions, after which the windows' places could no longer be read.
    NoteSecondaryWindows();
    // Deleted at once and not later, so that no window lives on with the replaced texts. The null
    // pointer makes verseWindowMade() build a new one when it is next needed.
    delete FVerseWindow;
    FVerseWindow = nullptr;
    delete FBookCountsWindow;
    FBookCountsWindow = nullptr;
    // It was built on the previous search index, so SearchVersesClick makes another for the new
    // one.
    delete FSearchWindow;
    FSearchWindow = nullptr;
    // Also covers a text without verses, for which no indexing is started and the tooltip gives
    // the reason.
    SearchVersesAction->setEnabled(false);
    SearchVersesAction->setToolTip(QString::fromUtf8(FVerses.empty() ? kNoVerseTextsHint : kIndexingHint));
    GoToVerseAction->setEnabled(!FVerses.empty());
    GoToVerseAction->setToolTip(FVerses.empty() ? QString::fromUtf8(kNoVerseTextsHint) : QString());
    if (!FVerses.empty())
        FIndexing->start(FVerses);
    // Last: the lines it replaces may view the bytes it held.
    FTextBytes = std::move(texts.bytes);
    FTextName = std::move(texts.name);
    FBookTitles = std::move(texts.bookTitles);
    // The File menu works whether or not the texts loaded whole.
    UpdateTextsMenu();
    // The steps above have run in either case; the refill of the list, the pane and the title
    // below is left out.
    if (texts.failure)
        std::rethrow_exception(texts.failure);
    ListBox1->items().clear();
    ListBox1->items().addStrings(FWords);
    Memo1->clear();
    // An empty name means the built-in text, and the notice appears just when that text is the
    // sample.
    Memo1->setNotice(FTextName.empty() && tevorin::kBuiltInIsSample ? QString::fromUtf8(kSampleNotice) : QString());
    setWindowTitle(titleFor(FTextName));
}

// Rebuilds the File menu's items for the kept texts and sets which commands can be used. It is run
// again when the list of kept texts changes, when an opening begins or ends, and after each change
// of text. While a text is being opened, the commands that would change the text are disabled.
void TForm1::UpdateTextsMenu()
{
    // An item may be running its own click.
    for (QAction *action : FKeptActions) {
        FileMenu->removeAction(action);
        action->deleteLater();
    }
    FKeptActions.clear();
    const bool free = FLibrary && !FLibrary->opening();
    OpenTextAction->setEnabled(free);
    BuiltInAction->setEnabled(free);
    // Without a library the built-in text is the one there is, so it is checked.
    BuiltInAction->setChecked(!FLibrary || FLibrary->showsBuiltIn());
    RemoveTextAction->setEnabled(free && !FLibrary->shownId().isEmpty());
    if (!FLibrary)
        return;
    const QList<QAction *> items = FileMenu->actions();
    // Found once before the loop: every new item goes in front of this same action, so the texts
    // keep the library's order. If nothing follows the built-in item, value() gives null and
    // insertAction appends.
    QAction *after = items.value(static_cast<int>(items.indexOf(BuiltInAction)) + 1);
    for (const KeptTexts::Text &text : FLibrary->keptTexts()) {
        // An ampersand in a name is no mnemonic.
        auto *action = new QAction(QString(text.label).replace(QLatin1Char('&'), QStringLiteral("&&")), FileMenu);
        action->setCheckable(true);
        action->setChecked(text.id == FLibrary->shownId());
        action->setEnabled(free);
        FileMenu->insertAction(after, action);
        // The id is copied into the function, because the library's list may have changed by the
        // time the item is clicked.
        connect(action, &QAction::triggered, this,
                [this, id = text.id] { platform::Application::guarded([this, &id] { KeptTextClick(id); }); });
        FKeptActions.push_back(action);
    }
}

// The Verse window drops its other translations in any case, as one of them may have been removed.
// It gets the new ones at once if it is visible; a hidden window gets them when ShowVerse or
// another command next shows it.
void TForm1::KeptTextsChanged()
{
    UpdateTextsMenu();
    if (!FVerseWindow)
        return;
    FVerseWindow->setTextName(shownTextName());
    FVerseWindow->clearOtherTranslations();
    if (FVerseWindow->isVisible())
        GiveOtherTranslations();
}

// Tries three sources in turn: the library's label for the text shown, the name that came with the
// texts, and last the menu's name for the built-in text.
QString TForm1::shownTextName() const
{
    if (FLibrary) {
        for (const KeptTexts::Text &text : FLibrary->keptTexts()) {
            if (text.id == FLibrary->shownId())
                return text.label;
        }
    }
    if (!FTextName.empty())
        return QString::fromStdString(FTextName);
    return BuiltInAction->text();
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

// The way in for both the menu command and a drop. The texts come back through the callback, and
// until then the window goes on showing the present ones.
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
    // With its signals blocked, the cleared box did not run Edit1Change, so a hint or tint from
    // the last search is reset here.
    setSearchBoxHint(QString::fromUtf8(kSearchHint), false);
    UseTexts(std::move(texts));
}

void TForm1::BuiltInClick()
{
    // An empty id stands for the built-in text.
    KeptTextClick({});
}

void TForm1::KeptTextClick(const QString &id)
{
    // A text already on show is not loaded again: an empty id is compared with showsBuiltIn(), any
    // other with the shown id.
    if (FLibrary && !(id.isEmpty() ? FLibrary->showsBuiltIn() : id == FLibrary->shownId()))
        FLibrary->show(id, this, [this](tevorin::ConcordanceTexts texts) { TextOpened(std::move(texts)); });
    // Its item stays checked, or unchecked, until the text is shown.
    UpdateTextsMenu();
}

void TForm1::RemoveTextClick()
{
    // The built-in text has an empty id and cannot be removed, and nothing is removed while
    // another text is being opened.
    if (!FLibrary || FLibrary->shownId().isEmpty() || FLibrary->opening())
        return;
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, QApplication::applicationName(),
        tr("Remove the kept text \u201C%1\u201D?\n\nIts concordance and verse texts are deleted from this "
           "computer, and the built-in concordance is shown. The Bible text it was opened from stays where it is.")
            .arg(shownTextName()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The question's default is No, so pressing Enter without choosing keeps the text.
    if (answer == QMessageBox::Yes)
        FLibrary->removeShown(this, [this](tevorin::ConcordanceTexts texts) { TextOpened(std::move(texts)); });
}

void TForm1::QuitClick()
{
    close();
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here brings no drop, so dropEvent is not reached while a text is
    // being opened.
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

// Lets go of the texts in an order that leaves nothing reading freed memory: the indexing stops
// before the verse texts it reads are cleared, and the bytes go last, after the words, entries and
// lines that may view them.
void TForm1::FormDestroy()
{
    FWords.clear();
    FFoldedWords = {};
    FEntries.clear();
    CText.clear();
    FIndexing->stop();
    FVerses.clear();
    FShown = std::make_shared<const tevorin::PaneEntry>();
    FTextBytes.reset();
}

// Refills the list for the search text and picks the hint to go with it. Words found come first;
// with none, the text is checked against the excluded words, and if that fails too the hint points
// to the verse search, provided there are verses. An empty search text lists every word and skips
// these checks.
void TForm1::Edit1Change()
{
    // Kept in a variable of its own because `typed` views its bytes until the end of the function.
    const QByteArray typedBytes = Edit1->text().toUtf8();
    const std::string_view typed(typedBytes.constData(), static_cast<std::size_t>(typedBytes.size()));
    tevorin::WordMatches matches = tevorin::searchWords(FWords, FFoldedWords, typed);
    // Tinted, and a hint that a screen reader says too, while the words are
    // other spellings.
    QString hint = QString::fromUtf8(matches.otherSpellings ? kOtherSpellingsHint : kSearchHint);
    bool tint = matches.otherSpellings;
    // Beside an empty list: why the text lists nothing, and where to look.
    if (matches.words.empty() && !typed.empty()) {
        if (const auto excluded = tevorin::excludedStart(typed, FWords, FFoldedWords)) {
            hint = excludedHint(*excluded, FWords, !FVerses.empty());
            if (excluded->wordAfter) {
                // The word after the excluded one becomes the single row of the list, so Enter
                // leads straight to it. It is tinted like other spellings, since it does not match
                // what was typed.
                matches.words.push_back(FWords[*excluded->wordAfter]);
                tint = true;
            }
        } else if (!FVerses.empty()) {
            hint = platform::fromUtf8(std::string(kNoWordListed) + kSearchVersesPointer + "\r\n" + kNoWordListedKhmer
                                      + kSearchVersesPointerKhmer);
        }
    }
    {
        // The braces end the update as soon as the list is refilled, before the hint is set.
        platform::ListBoxUpdate update(*ListBox1);
        ListBox1->items().clear();
        ListBox1->items().addStrings(matches.words);
    }
    setSearchBoxHint(hint, tint);
}

void TForm1::setSearchBoxHint(const QString &hint, bool tint)
{
    // Each hint has its one tint.
    if (Edit1->toolTip() == hint)
        return;
    // An empty palette lets the box take its colours from the application again, which removes an
    // earlier tint.
    QPalette palette;
    if (tint) {
        // The tint is mixed from the application's colours and not from the box's present ones, so
        // repeated tints do not add up.
        palette = QApplication::palette(Edit1);
        palette.setColor(QPalette::Base,
                         platform::tinted(palette.color(QPalette::Base), palette.color(QPalette::Highlight)));
    }
    Edit1->setPalette(palette);
    Edit1->setToolTip(hint);
    // Set together with the tooltip, so that a screen reader gets the same news as the eye.
    Edit1->setAccessibleDescription(hint);
}

// Enter in the search box takes the first word listed, which is the single row when an excluded
// word was typed. The keyboard focus stays in the box.
void TForm1::Edit1Enter()
{
    if (ListBox1->items().count() == 0)
        return;
    // The list reports the selection as the user's, and the lookup runs.
    const QModelIndex first = ListBox1->items().index(0);
    ListBox1->setCurrentIndex(first);
    ListBox1->scrollTo(first);
}

// Looks the selected word up and makes its entry the one shown. The open windows are updated last,
// because they are given FShown and must get the new entry; closed ones are left alone and receive
// it when they are next opened.
void TForm1::ListBox1SelectionChange()
{
    Memo1->clear();
    const std::string word = ListBox1->selectedText();
    std::vector<std::string_view> lines = FEntries.collect(word);
    // Must come before the next line, which moves `lines` into the entry.
    Memo1->replaceLines(lines);
    FShown = std::make_shared<const tevorin::PaneEntry>(word, std::move(lines));
    // The windows beside the pane follow its entry while they are open.
    if (FBookCountsWindow && FBookCountsWindow->isVisible())
        FBookCountsWindow->showCounts(FShown);
    if (FVerseWindow && FVerseWindow->isVisible()) {
        // Without an occurrence there is no verse to show, so the window is hidden and not left on
        // the previous word's verse.
        if (FShown->occurrenceLines().empty())
            FVerseWindow->hide();
        else
            FVerseWindow->showOccurrence(FShown, FShown->occurrenceLines().front());
    }
}

void TForm1::BitBtn1Click()
{
    // The list's size is the one read, and the pane is set to the same result, so the two cannot
    // drift apart.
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
    // With the old text selected, the next character typed replaces it.
    Edit1->selectAll();
}

void TForm1::Edit1ArrowDown()
{
    ListBox1->setFocus(Qt::OtherFocusReason);
}

void TForm1::UserGuideClick()
{
    // Made on first use and then kept, so the guide reopens as the reader left it. The main window
    // owns it.
    if (!FGuideWindow)
        FGuideWindow = new GuideWindow(this);
    platform::showWindow(FGuideWindow);
}

void TForm1::MenuItem2Click()
{
    platform::showWindow(Form3);
}

void TForm1::MenuItem3Click()
{
    platform::showWindow(Form2);
}

void TForm1::Memo1ContextMenu(QMenu *menu, int line)
{
    menu->addSeparator();
    QAction *showVerse = menu->addAction(QString::fromUtf8(kShowVerse));
    // The sign is tested before the cast, since -1 would become the largest std::size_t, and the
    // size is tested before the entry is asked for that line's reference.
    showVerse->setEnabled(!FVerses.empty() && line >= 0 && static_cast<std::size_t>(line) < FShown->size()
                          && FShown->reference(static_cast<std::size_t>(line)));
    if (FVerses.empty()) {
        showVerse->setToolTip(QString::fromUtf8(kNoVerseTextsHint));
        menu->setToolTipsVisible(true);
    }
    // A disabled action does not send `triggered`, so the cast sees just the lines that passed the
    // test above.
    connect(showVerse, &QAction::triggered, this,
            [this, line] { platform::Application::guarded([&] { ShowVerse(static_cast<std::size_t>(line)); }); });
    // The keys are the window's shortcuts; the menu only names them.
    const std::pair<const char *, std::pair<QKeySequence, void (TForm1::*)()>> commands[] = {
        {kCopyWithReferences, {kCopyWithReferencesKeys, &TForm1::CopyWithReferences}},
        {kOccurrencesByBook, {kOccurrencesByBookKeys, &TForm1::OccurrencesByBook}}};
    for (const auto &[text, command] : commands) {
        QAction *action = menu->addAction(QString::fromUtf8(text));
        action->setShortcut(command.first);
        action->setShortcutVisibleInContextMenu(true);
        platform::Application::bindHandler(action, &QAction::triggered, this, command.second);
    }
}

void TForm1::ShowVerseAtCaret()
{
    // ShowVerse makes the checks, so Enter or a double click on a line without a reference, or in
    // an empty pane, does nothing.
    ShowVerse(static_cast<std::size_t>(Memo1->caretLine()));
}

// Returns the Verse window, making and connecting it if there is none. That happens on first use
// and again after UseTexts has deleted it, so the name, the book titles and the reader's choice
// about other translations are handed over here each time.
VerseWindow *TForm1::verseWindowMade()
{
    if (!FVerseWindow) {
        FVerseWindow = new VerseWindow(FVerses, Memo1, this);
        platform::Application::bindHandler(FVerseWindow, &VerseWindow::stepped, this, &TForm1::VerseWindowStepped);
        FVerseWindow->setTextName(shownTextName());
        FVerseWindow->setBookTitles(FBookTitles);
        FVerseWindow->setShowsOtherTranslations(!FLibrary || FLibrary->showsOtherTranslations());
        connect(FVerseWindow, &VerseWindow::otherTranslationsToggled, this, [this](bool shown) {
            platform::Application::guarded([this, shown] { OtherTranslationsToggled(shown); });
        });
    }
    return FVerseWindow;
}

// Opens the verse of a pane line. A text without verses, a line past the entry or a line without a
// reference is passed over in silence, since callers hand in the caret's line unchecked.
void TForm1::ShowVerse(std::size_t line)
{
    if (FVerses.empty() || line >= FShown->size() || !FShown->reference(line))
        return;
    verseWindowMade();
    // Done before the window appears, so that it opens with its content complete.
    GiveOtherTranslations();
    FVerseWindow->showOccurrence(FShown, line);
    showWhereLastLeft(FVerseWindow, FSettings, kVerseWindowKey, FVersePlaced);
}

// Hands the other kept texts to the Verse window. The library is not asked for them when the
// window does not want them, and without a library the window gets an empty list.
void TForm1::GiveOtherTranslations()
{
    if (!FVerseWindow || !FVerseWindow->wantsOtherTranslations())
        return;
    if (!FLibrary) {
        FVerseWindow->setOtherTranslations({});
        return;
    }
    FVerseWindow->setOtherTranslations(OtherTranslationsTold(this));
}

// Fetches the other kept texts and, if some could not be used, arranges a single warning naming
// them. FLibrary must not be null here: GiveOtherTranslations tests it first, and the search
// window gets this function just when there is a library.
std::vector<tevorin::Translation> TForm1::OtherTranslationsTold(QWidget *window)
{
    QStringList faults;
    std::vector<tevorin::Translation> others = FLibrary->otherTranslations(faults);
    if (!faults.isEmpty()) {
        // Told once the window is shown; over this one should it have gone.
        QTimer::singleShot(0, this, [this, over = QPointer<QWidget>(window), faults] {
            QMessageBox::warning(over ? over.data() : this, QApplication::applicationName(),
                                 TextLibrary::leftOutNotice(faults));
        });
    }
    return others;
}

void TForm1::OtherTranslationsToggled(bool shown)
{
    // The choice is kept by the library, so a Verse window made later starts with it.
    if (FLibrary)
        FLibrary->setShowsOtherTranslations(shown);
    GiveOtherTranslations();
}

// Copies the selected lines or, without a selection, the whole entry around the caret. Both cases
// end as a half-open range of FShown's lines, [first, last).
void TForm1::CopyWithReferences()
{
    const std::size_t lines = FShown->size();
    std::size_t first = 0;
    std::size_t last = 0;
    if (const auto selected = Memo1->selectedLines()) {
        first = static_cast<std::size_t>(selected->first);
        last = std::min(static_cast<std::size_t>(selected->second) + 1, lines);
    } else if (lines > 0) {
        // Brought within the entry, because the caret may stand below its last line.
        const std::size_t caret = std::min(static_cast<std::size_t>(Memo1->caretLine()), lines - 1);
        first = FShown->entryStart(caret);
        last = FShown->entryEnd(caret);
    }
    // An empty pane leaves both at 0 and ends here, so the clipboard keeps what it had.
    if (first >= last)
        return;
    QApplication::clipboard()->setText(platform::fromUtf8(tevorin::linesWithReferences(*FShown, first, last, FVerses)));
}

void TForm1::OccurrencesByBook()
{
    if (!FBookCountsWindow) {
        FBookCountsWindow = new BookCountsWindow(this);
        platform::Application::bindHandler(FBookCountsWindow, &BookCountsWindow::bookChosen, this, &TForm1::BookChosen);
    }
    // The counts are renewed at each opening, since the pane may have changed while the window was
    // closed.
    FBookCountsWindow->showCounts(FShown);
    showWhereLastLeft(FBookCountsWindow, FSettings, kCountsWindowKey, FCountsPlaced);
}

void TForm1::VerseWindowStepped()
{
    // Stepping through occurrences in the Verse window takes the pane's caret along, so Enter in
    // the pane opens the verse last stepped to.
    Memo1->moveCaretToLine(static_cast<int>(FVerseWindow->line()));
}

void TForm1::BookChosen()
{
    if (const auto line = FBookCountsWindow->chosenLine())
        Memo1->showLineAtTop(static_cast<int>(*line));
}

const tevorin::SearchIndex &TForm1::searchIndex() const
{
    return FIndexing->index();
}

// Turns the search command on once there is an index, and takes away the tooltip that explained
// why it was off. An empty index leaves the command off with its reason.
void TForm1::VersesIndexed()
{
    SearchVersesAction->setEnabled(!FIndexing->index().empty());
    SearchVersesAction->setToolTip(FIndexing->index().empty() ? QString::fromUtf8(kNoVerseTextsHint) : QString());
}

void TForm1::GoToVerseClick()
{
    if (FVerses.empty())
        return;
    verseWindowMade();
    if (!FVerseWindow->place()) {
        // Chapter 0 lies before the first chapter, so one step forward from it reaches the first
        // chapter the text holds, even where the text does not begin with book 1.
        const std::optional<tevorin::VerseReference> first = tevorin::adjacentChapter(FVerses, 1, 0, 1);
        if (!first)
            return;
        FVerseWindow->showPlace(*first);
    }
    GiveOtherTranslations();
    showWhereLastLeft(FVerseWindow, FSettings, kVerseWindowKey, FVersePlaced);
    // Comes after the window is shown, as a hidden window cannot take the keyboard focus.
    FVerseWindow->FocusReferenceBox();
}

void TForm1::SearchVersesClick()
{
    if (FIndexing->index().empty())
        return;
    if (!FSearchWindow) {
        // The other kept texts, for "Every Kept Text": mapped and indexed
        // when the scope is first chosen.
        KeptTextsIndexing *keptTexts = nullptr;
        // The function reads FSearchWindow when it is called and not here, where the pointer is
        // still null until the assignment below. Without a library `keptTexts` stays null.
        if (FLibrary)
            keptTexts = new KeptTextsIndexing(shownTextName().toStdString(), FLibrary->hasOtherTranslations(),
                                              [this] { return OtherTranslationsTold(FSearchWindow); });
        FSearchWindow = new SearchWindow(FVerses, FIndexing->index(), Memo1, this, keptTexts);
        platform::Application::bindHandler(FSearchWindow, &SearchWindow::verseChosen, this, &TForm1::SearchHitChosen);
    }
    platform::showWindow(FSearchWindow);
    FSearchWindow->FocusQueryBox();
}

// Shows a verse picked in the search window. An empty chosenText() means the text of this window;
// any other names the kept text that the verse was found in.
void TForm1::SearchHitChosen()
{
    verseWindowMade();
    const std::string &text = FSearchWindow->chosenText();
    // Another text's verse shows among the other translations, even where
    // the reader turned them off; the choice kept stays as it was.
    if (!text.empty())
        FVerseWindow->setShowsOtherTranslations(true);
    // Must follow the switch above: while the window does not want other translations, this call
    // returns without giving it any.
    GiveOtherTranslations();
    if (text.empty())
        FVerseWindow->showVerse(FSearchWindow->chosenVerse(), FSearchWindow->chosenHits());
    else
        FVerseWindow->showTranslationVerse(text, FSearchWindow->chosenVerse(), FSearchWindow->chosenHits());
    showWhereLastLeft(FVerseWindow, FSettings, kVerseWindowKey, FVersePlaced);
}
