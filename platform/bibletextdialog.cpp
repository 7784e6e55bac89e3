#include "bibletextdialog.h"

#include "format.h"
#include "textsource.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include <exception>

namespace platform {

namespace {

// A file dialog that also takes a folder: Open with a folder selected opens
// it when it holds USFM books or a pair, and enters it otherwise, as the
// dialog always does. Qt's own dialog: the platform's may not let a folder
// and files be chosen in one dialog.
class BibleTextDialog : public QFileDialog {
public:
    explicit BibleTextDialog(QWidget *parent) : QFileDialog(parent, tr("Open Bible Text"))
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFiles);
        setNameFilters({tr("Bible texts (%1 *.zip *.ZIP List.txt Conc.txt)")
                            .arg(QString::fromStdString(tevorin::bookFilePatterns())),
                        tr("All files (*)")});
        setDirectory(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo(chosen.first()).isDir() && holdsBibleText(chosen.first())) {
            m_folder = chosen.first();
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

    QStringList chosenPaths() const { return m_folder.isEmpty() ? selectedFiles() : QStringList{m_folder}; }

private:
    // The opening's own decision of what a path holds: books or a pair.
    static bool holdsBibleText(const QString &folder)
    {
        try {
            tevorin::classify({QDir::toNativeSeparators(folder).toStdString()});
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }

    QString m_folder;
};

} // namespace

QStringList askForBibleText(QWidget *parent)
{
    BibleTextDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenPaths();
}

QStringList droppedPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths.push_back(url.toLocalFile());
    }
    return paths;
}

} // namespace platform
