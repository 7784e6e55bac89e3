#pragma once

// The program's own application object for a harness of the real windows,
// which are drawn off screen unless a platform is asked for.

#include "application.h"
#include "startup.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>

namespace benchsupport {

// Runs `body` under the program's application object, named as the program
// names it; returns what `body` returns.
inline int runOffscreen(char **argv, const std::function<int()> &body)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    setApplicationTitle();
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    platform::Application app(qtArgc, qtArgv);
    return body();
}

} // namespace benchsupport
