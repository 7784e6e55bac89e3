#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: tevorin [--built-in | --text NAME] [PATH...]
struct CommandLine {
    // --built-in: start on the built-in concordance, whatever was kept.
    bool builtIn = false;
    // --text NAME: start on the kept text of that name.
    QString text;
    // Folders, USFM files, .zip files or the two files of a pair, each one
    // known to exist.
    QStringList paths;
};

// Reads `arguments` (the first is the program's name). Returns what to start
// with, or sets `exitCode` when the program ends here: 0 after printing the
// help or the version to standard output, 2 after printing one line for an
// unknown option or a path that does not exist to standard error.
CommandLine parseCommandLine(const QStringList &arguments, int &exitCode);

// The kept text that --text names is not kept: prints one line to standard
// error that lists the names of the texts kept, `kept`, and returns the exit
// code, 2.
int refuseUnknownText(const QStringList &arguments, const QString &name, const QStringList &kept);
