/*
 * Turns the program's arguments into a CommandLine, or prints a message and hands back an exit
 * code. parseCommandLine first checks the syntax, then answers help and version, and only then
 * judges how the options and paths fit together. Its caller must look at exitCode before using the
 * result, which is a default CommandLine when the program is to end. refuseUnknownText is for
 * later, once the caller has listed the kept texts and not found the name.
 */
#include "commandline.h"

#include "format.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

void print(FILE *stream, const QString &text)
{
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // while fputs reads it.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QString programName(const QStringList &arguments)
{
    // Only the last part of the path is kept: "/usr/bin/tevorin" gives "tevorin". An empty list
    // gives the fallback name.
    return QFileInfo(arguments.value(0, QStringLiteral("tevorin"))).fileName();
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments, int &exitCode)
{
    // -1 means carry on; the caller ends the program on 0 or more, so a branch that returns early
    // must set this first.
    exitCode = -1;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Concordance of the Khmer Bible.\n\n"
                       "Without PATH, opens the text shown last, or the built-in concordance."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    const QCommandLineOption builtIn(
        QStringLiteral("built-in"),
        QStringLiteral("Open the built-in concordance this once, whatever was shown last."));
    const QCommandLineOption textOption(QStringLiteral("text"),
                                        QStringLiteral("Open the kept text of that name, as the File menu names it."),
                                        QStringLiteral("NAME"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(builtIn);
    parser.addOption(textOption);
    parser.addPositionalArgument(
        QStringLiteral("PATH"),
        QStringLiteral("A Bible text to open: a folder of %1, book files, a .zip of them, "
                       "or a concordance pair (a folder with List.txt and Conc.txt, or those two files).")
            .arg(QString::fromStdString(tevorin::booksDescription())),
        QStringLiteral("[PATH...]"));

    const QString program = programName(arguments);
    // parse() only reports a failure, where process() would end the program itself; the exit code
    // stays with the caller.
    if (!parser.parse(arguments)) {
        print(stderr, program + QStringLiteral(": ") + parser.errorText() + QStringLiteral(" (try --help)\n"));
        exitCode = 2;
        return {};
    }
    if (parser.isSet(help)) {
        // The parser names the program by the application's arguments, and
        // there is no application object yet.
        QString text = parser.helpText();
        const int usageEnd = text.indexOf(QLatin1Char('\n'));
        text.replace(0, usageEnd, QStringLiteral("Usage: ") + program + QStringLiteral(" [options] [PATH...]"));
        print(stdout, text);
        exitCode = 0;
        return {};
    }
    if (parser.isSet(version)) {
        print(stdout, program + QStringLiteral(" ") + QStringLiteral(TEVORIN_VERSION_TEXT) + QLatin1Char('\n'));
        exitCode = 0;
        return {};
    }
    CommandLine line;
    // Allowed together with paths: it then decides what is shown if they cannot be opened.
    line.builtIn = parser.isSet(builtIn);
    line.text = parser.value(textOption);
    // Both name what to show.
    if (parser.isSet(textOption) && (line.builtIn || !parser.positionalArguments().isEmpty())) {
        print(stderr, program + QStringLiteral(": --text goes with neither --built-in nor PATH (try --help)\n"));
        exitCode = 2;
        return {};
    }
    // isSet tells "--text=" from no --text at all. Both leave line.text empty, which start-up
    // takes as no name given.
    if (parser.isSet(textOption) && line.text.isEmpty()) {
        print(stderr, program + QStringLiteral(": --text needs the name of a kept text (try --help)\n"));
        exitCode = 2;
        return {};
    }
    // The first missing path ends the loop, and the paths already accepted are dropped with
    // `line`.
    for (const QString &path : parser.positionalArguments()) {
        if (!QFileInfo::exists(path)) {
            print(stderr, program + QStringLiteral(": ") + path + QStringLiteral(": no such file or folder\n"));
            exitCode = 2;
            return {};
        }
        line.paths.push_back(path);
    }
    return line;
}

int refuseUnknownText(const QStringList &arguments, const QString &name, const QStringList &kept)
{
    const QString listed = kept.isEmpty() ? QStringLiteral("no text is kept")
                                          : QStringLiteral("the texts kept are ") + kept.join(QStringLiteral(", "));
    print(stderr, programName(arguments) + QStringLiteral(": --text ") + name
                      + QStringLiteral(": no kept text has that name; ") + listed + QLatin1Char('\n'));
    return 2;
}
