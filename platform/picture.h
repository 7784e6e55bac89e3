#pragma once

#include <QLabel>
#include <QString>

namespace platform {

// A picture control: shows the picture named by its "picture" property (a
// resource path) at its natural size. The picture is decoded when the control
// is first shown or painted, not when the window is built, so a window that
// stays hidden never decodes it.
class Picture : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit Picture(QWidget *parent = nullptr);

    QString picture() const { return m_picture; }
    void setPicture(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void decode();

    QString m_picture;
    bool m_decoded = false;
};

} // namespace platform
