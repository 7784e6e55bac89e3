#include "about.h"

#include "application.h"
#include "contact.h"
#include "controlfont.h"
#include "excludedwords.h"
#include "placement.h"
#include "utf8.h"
#include "version.h"

#include <QLabel>
#include <QPlainTextEdit>

TForm2 *Form2 = nullptr;

namespace {

// The size of a page that the controls' positions were laid out for.
constexpr QSize kPageDesignSize(561, 272);

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    platform::applyFontHeights(this);
    // The description can only join a caption's lines with LF (uic drops CR);
    // the window's captions join them with CR LF.
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(label->text().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    StaticText3->setText(QStringLiteral("Version ") + QString::fromUtf8(tevorin::kVersion));
    StaticText7->setText(QString::fromUtf8(tevorin::kContactEmail));
    platform::setCloseBoxOnly(this);
    platform::anchorLeftRightOnly(Memo1, kPageDesignSize);

    platform::Application::bindHandler(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::FormCreate()
{
    Memo1->clear();
    Memo1->setPlainText(platform::fromUtf8(tevorin::kExcludedWords));
}

void TForm2::Button1Click()
{
    close();
}
