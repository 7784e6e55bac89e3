#pragma once

#include "application.h"
#include "resourcestore.h"
#include "startup.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTest>

#include <memory>
#include <string>

namespace testsupport {

// What an error box showed.
struct ErrorBoxSeen {
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Watches for the next error box, records it and answers it with `button`.
std::shared_ptr<ErrorBoxSeen> answerNextErrorBox(QMessageBox::StandardButton button);

// Types `text` into `widget` a character at a time, as a keyboard with a
// Khmer layout does: QTest::keyClicks only knows Latin-1.
void typeText(QWidget *widget, const QString &text);

// A store holding the development pair: "List" and "Conc" of type "TEXT".
tevorin::MemoryResourceStore devPairStore();

} // namespace testsupport

// A test main that runs the test object under the program's own application
// object with the program's own title, so that errors reach the error box as
// they do in the program.
#define TEVORIN_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        setApplicationTitle();                                                                                         \
        platform::Application app(argc, argv);                                                                         \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
