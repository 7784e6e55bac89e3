#pragma once

#include "ui_help.h"

#include <QDialog>

// The Help window: an annotated picture of the main window. Its components
// are those of its description, help.ui.
class TForm3 : public QDialog, public Ui::TForm3 {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    void Button1Click();
};

extern TForm3 *Form3;
