#include "helpstaging.h"

#include "listbox.h"
#include "main.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>

namespace pictures {

namespace {

// The word list box is wider than when the window opens, as if the user had
// dragged the splitter: it puts the search row where the callouts point.
constexpr int kListWidth = 227;

bool isKhmerDigit(QChar c)
{
    return c.unicode() >= 0x17E0 && c.unicode() <= 0x17E9;
}

void click(QWidget *widget, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void clickRow(platform::ListBox *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    click(list->viewport(), list->visualRect(index).center());
}

} // namespace

void stage(TForm1 *form)
{
    form->setAttribute(Qt::WA_DontShowOnScreen);
    // Drawn as the active window it would be in a screenshot.
    QPalette palette = form->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Inactive, colourRole, palette.color(QPalette::Active, colourRole));
    }
    form->setPalette(palette);
    // The picture explains the browsing controls and the Help menu; the File
    // menu, for opening a reader's own text, is not part of it.
    form->FileMenu->menuAction()->setVisible(false);
    form->show();

    QWidget *client = form->centralWidget();
    for (int attempt = 0; attempt < 3 && client->size() != clientArea().size(); ++attempt) {
        form->resize(form->size() + clientArea().size() - client->size());
        QApplication::processEvents();
    }
    form->Splitter1->setSizes({kListWidth, clientArea().width() - kListWidth - form->Splitter1->handleWidth()});
    QApplication::processEvents();

    // The first Khmer words at the top of the list, and among those in view
    // above the word list's callout the one with the longest entry selected.
    platform::ListBox *list = form->ListBox1;
    const int count = list->model()->rowCount();
    int first = 0;
    const auto startsWithDigit = [list](int row) {
        const QString word = list->model()->index(row, 0).data().toString();
        return !word.isEmpty() && isKhmerDigit(word.front());
    };
    while (first < count && startsWithDigit(first))
        ++first;
    if (first == count)
        first = 0;
    list->scrollTo(list->model()->index(first, 0), QAbstractItemView::PositionAtTop);
    const int calloutTop = annotations(form).list.box.top();
    int chosen = -1;
    int longest = -1;
    for (int row = first; row < count; ++row) {
        const QRect place = list->visualRect(list->model()->index(row, 0));
        const int bottomInPicture = placeOf(form, list->viewport()).top() + place.bottom();
        if (!list->viewport()->rect().contains(place) || bottomInPicture >= calloutTop)
            break;
        clickRow(list, row);
        const int lines = form->Memo1->document()->blockCount();
        if (lines > longest) {
            longest = lines;
            chosen = row;
        }
    }
    if (chosen >= 0)
        clickRow(list, chosen);
    list->scrollTo(list->model()->index(first, 0), QAbstractItemView::PositionAtTop);
    form->Memo1->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
}

} // namespace pictures
