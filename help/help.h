#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The Help window: an annotated picture of the main window.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    QPushButton *Button1;
    QLabel *Image1;
    QLabel *StaticText1;
    QLabel *StaticText2;

    void Button1Click();
};

extern TForm3 *Form3;
