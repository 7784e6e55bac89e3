#include "help.h"

#include "ui_help.h"

#include "application.h"
#include "controlfont.h"
#include "placement.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    Ui::TForm3 ui;
    ui.setupUi(this);
    Button1 = ui.Button1;
    Image1 = ui.Image1;
    StaticText1 = ui.StaticText1;
    StaticText2 = ui.StaticText2;
    platform::applyFontHeights(this);
    platform::setCloseBoxOnly(this);

    platform::Application::bindHandler(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::Button1Click()
{
    close();
}
