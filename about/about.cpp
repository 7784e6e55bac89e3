#include "about.h"

#include "ui_about.h"

#include "excludedwords.h"

#include <QPlainTextEdit>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    Ui::TForm2 ui;
    ui.setupUi(this);
    Button1 = ui.Button1;
    Image1 = ui.Image1;
    Memo1 = ui.Memo1;
    PageControl1 = ui.PageControl1;
    StaticText1 = ui.StaticText1;
    StaticText2 = ui.StaticText2;
    StaticText3 = ui.StaticText3;
    StaticText4 = ui.StaticText4;
    StaticText5 = ui.StaticText5;
    StaticText6 = ui.StaticText6;
    StaticText7 = ui.StaticText7;
    TabSheet1 = ui.TabSheet1;
    TabSheet2 = ui.TabSheet2;

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::FormCreate()
{
    Memo1->clear();
    Memo1->setPlainText(QString::fromUtf8(tevorin::kExcludedWords.data(),
                                          static_cast<qsizetype>(tevorin::kExcludedWords.size())));
}

void TForm2::Button1Click()
{
    close();
}
