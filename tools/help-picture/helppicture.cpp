#include "helppicture.h"

#include "main.h"

namespace pictures {

QRect clientArea()
{
    const int top = kTitleBarHeight + kMenuBarHeight;
    return QRect(kBorder, top, kWindow.width() - 2 * kBorder, kWindow.height() - top - kBorder);
}

const QList<Callout> &callouts()
{
    static const QList<Callout> all = {
        {QRect(QPoint(155, 11), QPoint(439, 50)), QString(),
         QStringLiteral("Search for words here/\u179F\u17D2\u179C\u17C2\u1784\u179A\u1780\u1796\u17B6\u1780\u17D2\u1799"
                        "\u1793\u17C5\u1791\u17B8\u1793\u17C1\u17C7"),
         QPoint(390, 75)},
        {QRect(QPoint(525, 3), QPoint(703, 52)), QStringLiteral("Make font larger or smaller"),
         QStringLiteral("\u1792\u17D2\u179C\u17BE\u17B2\u17D2\u1799\u1796\u17BB\u1798\u17D2\u1796\u17A2\u1780\u17D2"
                        "\u179F\u179A\u1792\u17C6 \u17AC\u178F\u17BC\u1785\u1787\u17B6\u1784"),
         QPoint(692, 75)},
        {QRect(QPoint(296, 308), QPoint(433, 362)), QStringLiteral("Concordance text"),
         QStringLiteral("\u17A2\u178F\u17D2\u1790\u1794\u1791\u1796\u17B6\u1780\u17D2\u1799\u179F\u1798\u17C4\u1792"
                        "\u17B6\u1793"),
         QPoint(388, 234)},
        {QRect(QPoint(99, 389), QPoint(324, 456)), QStringLiteral("All words in concordance"),
         QStringLiteral("\u1782\u17D2\u179A\u1794\u17CB\u1796\u17B6\u1780\u17D2\u1799\u1791\u17B6\u17C6\u1784\u17A2"
                        "\u179F\u17CB\u1780\u17D2\u1793\u17BB\u1784\u1796\u17B6\u1780\u17D2\u1799\u179F\u1798\u17C4"
                        "\u1792\u17B6\u1793"),
         QPoint(65, 395)},
    };
    return all;
}

const QList<QRect> &highlightedAreas()
{
    static const QList<QRect> all = {
        QRect(QPoint(13, 53), QPoint(83, clientArea().bottom())),
        QRect(QPoint(240, 58), QPoint(592, 91)),
        QRect(QPoint(655, 53), QPoint(732, 90)),
        QRect(QPoint(242, 97), QPoint(714, 297)),
    };
    return all;
}

QRect placeOf(TForm1 *form, const QWidget *control)
{
    QWidget *client = form->centralWidget();
    return QRect(control->mapTo(client, QPoint(0, 0)) + clientArea().topLeft(), control->size());
}

} // namespace pictures
