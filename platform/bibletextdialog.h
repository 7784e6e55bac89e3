#pragma once

#include <QStringList>

class QMimeData;
class QWidget;

namespace platform {

// Asks for a Bible text to open: USFM book files, a .zip of them, the two
// files of a concordance pair, or a folder of any of these, chosen with Open
// while it is selected. Returns the paths chosen, none when cancelled.
QStringList askForBibleText(QWidget *parent);

// The local files and folders that `data` carries, as dropped from a file
// manager; none when it carries anything else.
QStringList droppedPaths(const QMimeData *data);

} // namespace platform
