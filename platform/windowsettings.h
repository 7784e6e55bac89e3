#pragma once

#include <QMap>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// What the reader set in the program's windows (where each window stood and
// how large it was, and values such as the text size), kept from one run to
// the next in an INI file through QSettings. Nothing is read or written
// unless `keeping` says so: it is asked when the settings are read, at
// construction, and again when they are written.
class WindowSettings {
public:
    // Keeps nothing.
    WindowSettings() = default;
    WindowSettings(const QString &file, std::function<bool()> keeping);

    struct Placement {
        QRect geometry; // the client area
        bool maximized = false;
    };
    // Where the window `key` stood when the settings were last written,
    // moved onto a screen that is there now, or nothing.
    std::optional<Placement> placement(const QString &key) const;
    // Notes where `window` stands now (where it would stand were it not
    // maximised), for the next write.
    void notePlacement(const QString &key, const QWidget *window);

    // A value as last written, or an invalid one.
    QVariant value(const QString &key) const;
    // Sets a value for the next write; an invalid one removes it.
    void setValue(const QString &key, const QVariant &value);

    // Writes what was noted and set, when the reader keeps them now; the
    // file's other keys stay as they are.
    void write() const;

private:
    QString m_file;
    std::function<bool()> m_keeping;
    QMap<QString, QVariant> m_read;
    QMap<QString, QVariant> m_set;
};

} // namespace platform
