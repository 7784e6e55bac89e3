// Renders the User Guide's pictures from the real windows.
//
//   drawguide <output folder>
//
// writes open.png, search.png, menu.png, verse.png, counts.png,
// searchverses.png, reading.png and keys.png: the main window, its menus and
// the windows beside it, each as the reader meets it, on a few books of the made-up Bible in USFM
// (usfmbible.h) opened as a reader's text, in the program's own faces. Run
// it on Qt's offscreen platform.

#include "application.h"
#include "bookcountswindow.h"
#include "builder.h"
#include "concordancetexts.h"
#include "format.h"
#include "keptpair.h"
#include "listbox.h"
#include "main.h"
#include "memo.h"
#include "resourcestore.h"
#include "searchwindow.h"
#include "textlibrary.h"
#include "usfmbible.h"
#include "versewindow.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QImageWriter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTextBlock>

#include <cstdio>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The books of the made-up Bible the pictures show: some of each Testament.
const char *const kBooks[] = {"01GEN", "02EXO", "19PSA", "23ISA", "40MAT", "43JHN", "44ACT", "45ROM", "66REV"};
// The word the pictures look up, the largest entry of the made-up Bible,
// typed with a zero-width space inside.
const char kWord[] = "យេហូវ៉ា";
const char kTyped[] = "យេហូ\u200Bវ៉ា";

tevorin::MemoryResourceStore madeUpText()
{
    std::vector<tevorin::SourceFile> books;
    for (tevorin::SourceFile &book : tevorin::writeUsfmBible()) {
        for (const char *wanted : kBooks) {
            if (book.name.rfind(wanted, 0) == 0)
                books.push_back(std::move(book));
        }
    }
    const tevorin::BuiltPair built = tevorin::buildPair(tevorin::readScripture(books), {});
    tevorin::MemoryResourceStore store;
    store.add("TEXT", "LIST", built.list);
    store.add("TEXT", "CONC", built.conc);
    store.add("TEXT", "TEXT", built.text);
    return store;
}

// Drawn as the active window it would be in a screenshot.
void lookActive(QWidget *window)
{
    QPalette palette = window->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Inactive, colourRole, palette.color(QPalette::Active, colourRole));
    }
    window->setPalette(palette);
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// `window` as it draws itself, with `popup` drawn over it where it stands on
// the screen, in a thin frame.
QImage picture(QWidget *window, QWidget *popup = nullptr)
{
    settle();
    const QRect area = window->geometry();
    QRect whole = area;
    if (popup)
        whole = whole.united(popup->geometry());
    QImage image(whole.size() + QSize(2, 2), QImage::Format_RGB32);
    image.fill(QColor(0x88, 0x88, 0x88));
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(1, 1), whole.size()), window->palette().color(QPalette::Window));
    painter.drawImage(area.topLeft() - whole.topLeft() + QPoint(1, 1), window->grab().toImage());
    if (popup)
        painter.drawImage(popup->geometry().topLeft() - whole.topLeft() + QPoint(1, 1), popup->grab().toImage());
    return image;
}

void save(const QImage &image, const QDir &folder, const char *name)
{
    QImageWriter writer(folder.filePath(QString::fromLatin1(name)), "png");
    if (!writer.write(image))
        throw std::runtime_error(std::string("cannot write ") + name + ": " + writer.errorString().toStdString());
}

int rowOf(const platform::ListBox *list, const std::string &word)
{
    for (std::size_t row = 0; row < list->items().count(); ++row) {
        if (list->items().at(row) == word)
            return static_cast<int>(row);
    }
    throw std::runtime_error("the made-up text does not list " + word);
}

void drawPictures(TForm1 &form, const QDir &folder)
{
    lookActive(&form);
    form.move(0, 0);
    form.show();
    settle();

    // Opening a text: the File menu over the window as it starts.
    QMenu *file = form.FileMenu;
    const QRect item = form.MainMenu1->actionGeometry(file->menuAction());
    file->popup(form.MainMenu1->mapToGlobal(item.bottomLeft()));
    file->setActiveAction(form.OpenTextAction);
    save(picture(&form, file), folder, "open.png");
    file->close();

    // Finding words: typed in another spelling, the word chosen.
    form.Edit1->setText(QString::fromUtf8(kTyped));
    settle();
    form.ListBox1->selectRow(rowOf(form.ListBox1, kWord));
    form.Edit1->setFocus();
    save(picture(&form), folder, "search.png");

    // The pane's context menu on a line of the entry.
    platform::Memo *pane = form.Memo1;
    const int line = 2;
    const QPoint at = pane->cursorRect(QTextCursor(pane->document()->findBlockByNumber(line))).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, pane->viewport()->mapToGlobal(at));
    QApplication::sendEvent(pane->viewport(), &menuEvent);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        throw std::runtime_error("the verse pane showed no context menu");
    for (QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("Show Verse"))
            menu->setActiveAction(action);
    }
    save(picture(&form, menu), folder, "menu.png");
    menu->close();

    // The Verse window and the counts by book, for that line.
    pane->moveCaretToLine(line);
    form.ShowVerseAtCaret();
    if (!form.verseWindow())
        throw std::runtime_error("the Verse window did not open");
    lookActive(form.verseWindow());
    save(picture(form.verseWindow()), folder, "verse.png");
    form.verseWindow()->close();
    form.OccurrencesByBook();
    lookActive(form.bookCountsWindow());
    save(picture(form.bookCountsWindow()), folder, "counts.png");
    form.bookCountsWindow()->close();

    // Searching the verses: a phrase, once the verse texts are indexed.
    if (!form.SearchVersesAction->isEnabled()) {
        QEventLoop indexed;
        QObject::connect(form.SearchVersesAction, &QAction::changed, &indexed, [&] {
            if (form.SearchVersesAction->isEnabled())
                indexed.quit();
        });
        indexed.exec();
    }
    form.SearchVersesClick();
    auto *search = form.findChild<SearchWindow *>();
    if (!search)
        throw std::runtime_error("the Search Verses window did not open");
    lookActive(search);
    search->resize(720, 480);
    search->queryBox->setText(QStringLiteral("\"") + QString::fromUtf8(kWord) + QStringLiteral("\""));
    save(picture(search), folder, "searchverses.png");
    search->close();

    // Reading: Go to Verse, a reference typed.
    form.GoToVerseClick();
    VerseWindow *reading = form.verseWindow();
    lookActive(reading);
    reading->referenceBox->setText(QStringLiteral("John 3:16"));
    reading->ReferenceBoxReturn();
    reading->referenceBox->setText(QStringLiteral("John 3:16"));
    save(picture(reading), folder, "reading.png");
    reading->close();

    // Keys: the text two sizes larger.
    form.BitBtn1Click();
    form.BitBtn1Click();
    form.ListBox1->setFocus();
    save(picture(&form), folder, "keys.png");
}

} // namespace

int main(int argc, char *argv[])
{
    platform::Application::setTitle(QStringLiteral("Tevorin"));
    platform::Application app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawguide <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Built by hand rather than through the application: a failure must end
    // the tool with a message, not wait in an error box.
    try {
        const tevorin::MemoryResourceStore store = madeUpText();
        // A library that keeps nothing where the reader would see it: the
        // File menu's commands as a reader has them.
        const QTemporaryDir scratch;
        TextLibrary library(store, KeptTexts(scratch.filePath(QStringLiteral("kept")),
                                             scratch.filePath(QStringLiteral("Tevorin.ini"))));
        std::promise<tevorin::ConcordanceTexts> texts;
        texts.set_value(tevorin::loadConcordance(store));
        TForm1 form(texts.get_future(), &library);
        form.FormCreate();
        drawPictures(form, folder);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "drawguide: %s\n", error.what());
        return 1;
    }
    return 0;
}
