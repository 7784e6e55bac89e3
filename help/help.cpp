/*
 * Builds a dialog from its form description, applies the shared font and close-box settings, and
 * lets its button close it.
 */
#include "help.h"

#include "application.h"
#include "controlfont.h"
#include "placement.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    platform::applyFontHeights(this);
    platform::setCloseBoxOnly(this);

    platform::Application::bindHandler(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::Button1Click()
{
    close();
}
