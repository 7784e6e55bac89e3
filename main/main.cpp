#include "main.h"

#include "ui_main.h"

#include <QPlainTextEdit>

#include "about.h"
#include "help.h"
#include "listbox.h"
#include "resourcestore.h"
#include "placement.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    Ui::TForm1 ui;
    ui.setupUi(this);
    BitBtn1 = ui.BitBtn1;
    BitBtn2 = ui.BitBtn2;
    Edit1 = ui.Edit1;
    ListBox1 = ui.ListBox1;
    MainMenu1 = ui.MainMenu1;
    Memo1 = ui.Memo1;
    MenuItem1 = ui.MenuItem1;
    MenuItem2 = ui.MenuItem2;
    MenuItem3 = ui.MenuItem3;
    Panel1 = ui.Panel1;
    Panel2 = ui.Panel2;
    Splitter1 = ui.Splitter1;

    connect(MenuItem2, &QAction::triggered, this, &TForm1::MenuItem2Click);
    connect(MenuItem3, &QAction::triggered, this, &TForm1::MenuItem3Click);
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::FormCreate()
{
    const tevorin::ResourceStore &resources = tevorin::ResourceStore::current();
    FWords.clear();
    tevorin::ResourceStream list = resources.open("List", "TEXT");
    FWords.loadFromBytes(list.bytes());
    CText.clear();
    tevorin::ResourceStream conc = resources.open("Conc", "TEXT");
    CText.loadFromBytes(conc.bytes());
    ListBox1->items().addStrings(FWords);
    Memo1->clear();
    // The streams only point into the program image: closing them frees no text.
}

void TForm1::FormDestroy()
{
    FWords.clear();
    CText.clear();
}

void TForm1::MenuItem2Click()
{
    platform::showWindow(Form3);
}

void TForm1::MenuItem3Click()
{
    platform::showWindow(Form2);
}
