/*
 * Holds window settings in two maps: m_read, filled once from the INI file at construction, and
 * m_set, which collects the changes made since. Lookups try m_set before m_read, so a change shows
 * at once, while the file itself changes only in write().
 */
#include "windowsettings.h"

#include "placement.h"

#include <QSettings>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

QString geometryKey(const QString &key)
{
    return key + QStringLiteral("/geometry");
}

QString maximizedKey(const QString &key)
{
    return key + QStringLiteral("/maximized");
}

} // namespace

WindowSettings::WindowSettings(const QString &file, std::function<bool()> keeping)
    : m_file(file), m_keeping(std::move(keeping))
{
    if (m_file.isEmpty() || !m_keeping || !m_keeping())
        return;
    const QSettings settings(m_file, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        m_read.insert(key, settings.value(key));
}

std::optional<WindowSettings::Placement> WindowSettings::placement(const QString &key) const
{
    const QVariant geometry = value(geometryKey(key));
    const QRect saved = geometry.toRect();
    // A missing key gives an invalid QVariant, and a stored rectangle without width or height an
    // invalid QRect; both count as no placement.
    if (!geometry.isValid() || !saved.isValid())
        return std::nullopt;
    return Placement{onAPresentScreen(saved), value(maximizedKey(key)).toBool()};
}

void WindowSettings::notePlacement(const QString &key, const QWidget *window)
{
    const bool maximized = window->isMaximized();
    setValue(geometryKey(key), maximized ? window->normalGeometry() : window->geometry());
    setValue(maximizedKey(key), maximized);
}

QVariant WindowSettings::value(const QString &key) const
{
    const auto set = m_set.constFind(key);
    // An invalid value in m_set still wins over m_read, so a key set for removal reads as gone at
    // once instead of showing the old value from the file.
    return set != m_set.constEnd() ? *set : m_read.value(key);
}

void WindowSettings::setValue(const QString &key, const QVariant &value)
{
    m_set.insert(key, value);
}

void WindowSettings::write() const
{
    if (m_file.isEmpty() || m_set.isEmpty() || !m_keeping || !m_keeping())
        return;
    QSettings settings(m_file, QSettings::IniFormat);
    for (auto it = m_set.constBegin(); it != m_set.constEnd(); ++it) {
        if (it.value().isValid())
            settings.setValue(it.key(), it.value());
        else
            settings.remove(it.key());
    }
}

} // namespace platform
