/*
 * Each setPicture() call drops the old pixmap, and whichever of it, the show handler or the paint
 * handler first calls decode() loads the new one.
 */
#include "picture.h"

#include <QPixmap>

namespace platform {

Picture::Picture(QWidget *parent) : QLabel(parent) {}

void Picture::setPicture(const QString &path)
{
    m_picture = path;
    m_decoded = false;
    clear();
    if (isVisible())
        decode();
}

void Picture::showEvent(QShowEvent *event)
{
    decode();
    QLabel::showEvent(event);
}

void Picture::paintEvent(QPaintEvent *event)
{
    decode();
    QLabel::paintEvent(event);
}

void Picture::decode()
{
    if (m_decoded)
        return;
    // Set even when the path yields a null pixmap, so a failed load is not repeated at every
    // paint.
    m_decoded = true;
    setPixmap(QPixmap(m_picture));
}

} // namespace platform
