#pragma once

#include "ui_guidewindow.h"

#include <QDialog>
#include <QUrl>

// The User Guide: how to do what the Help window's picture does not show,
// in a page built into the program (a Qt resource) with a picture of the real
// window for each of its sections. Its components are those of its
// description, guidewindow.ui.
class GuideWindow : public QDialog, public Ui::GuideWindow {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget *parent = nullptr);

    // Where the guide lies among the program's resources.
    static QUrl page();
};
