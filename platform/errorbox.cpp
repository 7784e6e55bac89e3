/*
 * Turns a caught exception into a message for the user, and shows a message in a modal box whose
 * answer decides whether the program goes on.
 */
#include "errorbox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace platform {

QString errorMessage(std::exception_ptr error)
{
    try {
        // Rethrowing gives access to the type behind the pointer, which must not be null.
        // bad_alloc is caught first because it derives from std::exception.
        std::rethrow_exception(error);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString errorBoxText(const QString &message)
{
    QString text = message;
    // "Disk full" gains a full stop, while "Disk full." stays as it is.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    text += QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
    return text;
}

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), errorBoxText(message),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setDefaultButton(QMessageBox::Ok);
    // Escape or closing the box therefore counts as Cancel and ends the program.
    box.setEscapeButton(QMessageBox::Cancel);
    if (box.exec() == QMessageBox::Ok)
        return;
    // The state after the error is unknown: end without running any more of
    // the program's code.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace platform
