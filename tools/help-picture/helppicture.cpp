#include "helppicture.h"

#include "main.h"

#include <algorithm>

namespace pictures {

namespace {

// The callout boxes where the picture's composition puts them: over the title
// and menu bars for the search box and the buttons, in the veiled lower part
// of the verse pane, and over the right of the list and the left of the pane.
constexpr QRect kSearchBox(QPoint(155, 11), QPoint(439, 50));
constexpr QRect kButtonsBox(QPoint(525, 3), QPoint(703, 52));
constexpr QRect kPaneBox(QPoint(296, 308), QPoint(433, 362));
constexpr QRect kListBox(QPoint(99, 389), QPoint(324, 456));

// Where along its control a dot sits when the control leaves the choice open:
// under the search box's callout, above the verse pane's and left of the word
// list's, so that each line runs straight out of its box.
constexpr int kSearchDotX = 390;
constexpr QPoint kPaneDot(388, 234);
constexpr QPoint kListDot(65, 395);

// Between the verse pane's highlight and the callout box in the pane a band
// stays under the veil, so that the box reads as lying on the dark part.
constexpr int kBandAboveBox = 10;

// The controls of the staged window that the picture points at.
struct Controls {
    QRect list;   // the word list box, with its frame and scroll bar
    QRect words;  // its item area: the column of words without the scroll bar
    QRect search; // the search box with its frame
    QRect larger; // the two text-size buttons
    QRect smaller;
    QRect text; // the verse pane's text area, without frame and scroll bar
};

Controls controlsOf(const TForm1 *form)
{
    return {placeOf(form, form->ListBox1), placeOf(form, form->ListBox1->viewport()),
            placeOf(form, form->Edit1),    placeOf(form, form->BitBtn1),
            placeOf(form, form->BitBtn2),  placeOf(form, form->Memo1->viewport())};
}

// `wanted`, moved as little as it takes for the whole dot to lie in `area`.
QPoint within(QPoint wanted, const QRect &area)
{
    const QRect centres = area.adjusted(kDotDiameter / 2, kDotDiameter / 2, -kDotDiameter / 2, -kDotDiameter / 2);
    return {std::clamp(wanted.x(), centres.left(), centres.right()),
            std::clamp(wanted.y(), centres.top(), centres.bottom())};
}

// `box`, moved away from its dot along its line until it no longer covers
// `area`, the bright part of the control it points at.
QRect clearOf(QRect box, const QRect &area, QPoint dot)
{
    if (!box.intersects(area))
        return box;
    if (dot.y() > box.bottom())
        box.moveBottom(area.top() - 1);
    else if (dot.y() < box.top())
        box.moveTop(area.bottom() + 1);
    else if (dot.x() < box.left())
        box.moveLeft(area.right() + 1);
    else
        box.moveRight(area.left() - 1);
    return box;
}

// The annotation of a control whose bright part is `area`: its callout box
// where the composition puts it, moved clear of the area.
Annotation annotate(const QRect &area, QPoint dot, const QRect &box, const QString &english, const QString &khmer)
{
    return {area, clearOf(box, area, dot), english, khmer, dot};
}

} // namespace

QRect clientArea()
{
    const int top = kTitleBarHeight + kMenuBarHeight;
    return QRect(kBorder, top, kWindow.width() - 2 * kBorder, kWindow.height() - top - kBorder);
}

QRect placeOf(const TForm1 *form, const QWidget *control)
{
    const QWidget *client = form->centralWidget();
    return QRect(control->mapTo(client, QPoint(0, 0)) + clientArea().topLeft(), control->size());
}

Annotations annotations(const TForm1 *form)
{
    const Controls controls = controlsOf(form);
    // Each area is its control's rectangle, so the soft edge fades half inside
    // and half outside it. The list and the verse pane give their item and
    // text areas, just inside their frames and without their scroll bars,
    // which stay veiled; the column of words runs down to the list's bottom
    // edge, the verse pane's bright part ends a band above the callout box
    // lying in the pane.
    const QRect words(controls.words.topLeft(), QPoint(controls.words.right(), controls.list.bottom()));
    const QRect buttons = controls.larger.united(controls.smaller);
    const QRect pane(controls.text.topLeft(), QPoint(controls.text.right(), kPaneBox.top() - kBandAboveBox - 1));
    // The search box's and the buttons' dots sit halfway down the search row,
    // the buttons' one where the two buttons meet, across the gap between them.
    const QPoint searchDot = within(QPoint(kSearchDotX, controls.search.center().y()), controls.search);
    const QPoint buttonsDot((controls.larger.right() + controls.smaller.left()) / 2, controls.larger.center().y());
    return {
        annotate(controls.search, searchDot, kSearchBox, QString(),
                 QStringLiteral("Search for words here/\u179F\u17D2\u179C\u17C2\u1784\u179A\u1780\u1796\u17B6\u1780"
                                "\u17D2\u1799\u1793\u17C5\u1791\u17B8\u1793\u17C1\u17C7")),
        annotate(buttons, buttonsDot, kButtonsBox, QStringLiteral("Make font larger or smaller"),
                 QStringLiteral("\u1792\u17D2\u179C\u17BE\u17B2\u17D2\u1799\u1796\u17BB\u1798\u17D2\u1796\u17A2"
                                "\u1780\u17D2\u179F\u179A\u1792\u17C6 \u17AC\u178F\u17BC\u1785\u1787\u17B6\u1784")),
        annotate(pane, within(kPaneDot, pane), kPaneBox, QStringLiteral("Concordance text"),
                 QStringLiteral("\u17A2\u178F\u17D2\u1790\u1794\u1791\u1796\u17B6\u1780\u17D2\u1799\u179F\u1798"
                                "\u17C4\u1792\u17B6\u1793")),
        annotate(words, within(kListDot, words), kListBox, QStringLiteral("All words in concordance"),
                 QStringLiteral("\u1782\u17D2\u179A\u1794\u17CB\u1796\u17B6\u1780\u17D2\u1799\u1791\u17B6\u17C6"
                                "\u1784\u17A2\u179F\u17CB\u1780\u17D2\u1793\u17BB\u1784\u1796\u17B6\u1780\u17D2"
                                "\u1799\u179F\u1798\u17C4\u1792\u17B6\u1793")),
    };
}

} // namespace pictures
