#include "guidewindow.h"

#include "controlfont.h"
#include "placement.h"

GuideWindow::GuideWindow(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    platform::applyFontHeights(this);
    platform::setCloseBoxOnly(this);
    // Its pictures lie beside it, named relative to it.
    guideText->setSource(page());
}

QUrl GuideWindow::page()
{
    return QUrl(QStringLiteral("qrc:/guide/user-guide.html"));
}
