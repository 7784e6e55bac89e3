#pragma once

#include "ui_about.h"

#include <QDialog>

// The About window: title, version, notice, contact and, on its second page,
// the excluded-word list. Its components are those of its description,
// about.ui.
class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // Creation handler: fills the excluded-word pane.
    void FormCreate();
    void Button1Click();
};

extern TForm2 *Form2;
