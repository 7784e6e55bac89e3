#pragma once

#include <QString>

#include <exception>

namespace platform {

// The message an error carries to the user; memory exhaustion reads
// "Out of memory".
QString errorMessage(std::exception_ptr error);

// The text of the error box for `message`.
QString errorBoxText(const QString &message);

// Shows the error box: caption the application title, an error icon, OK and
// Cancel. Returns when the user chooses OK; Cancel ends the program at once
// with exit code 0.
void showErrorBox(const QString &message);

} // namespace platform
