#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The About window: title, version, notice, contact and, on its second page,
// the excluded-word list.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    QPushButton *Button1;
    QLabel *Image1;
    QPlainTextEdit *Memo1;
    QTabWidget *PageControl1;
    QLabel *StaticText1;
    QLabel *StaticText2;
    QLabel *StaticText3;
    QLabel *StaticText4;
    QLabel *StaticText5;
    QLabel *StaticText6;
    QLabel *StaticText7;
    QWidget *TabSheet1;
    QWidget *TabSheet2;

    // Creation handler: fills the excluded-word pane.
    void FormCreate();
    void Button1Click();
};

extern TForm2 *Form2;
