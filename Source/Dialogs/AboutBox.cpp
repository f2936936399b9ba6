/*
 * Builds a fixed-size modal box that shows the program's identity and the notices of its
 * libraries. The constructor lays out the widgets by hand in pixels and fills the browser once
 * with the HTML that getAboutText composes from the application's names, the build constants and
 * the program file's date. Nothing is refreshed afterwards, so organization and application name
 * must be set on QCoreApplication before the box is created. Two buttons lead on from there: one
 * ends the dialog, the other opens Qt's own about box on top of it.
 */
#include "Dialogs/AboutBox.h"

#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStyle>
#include <QSysInfo>

namespace
{
// Joins prefix and path without adding a separator, so the paths passed in start with a slash.
// Both parts are read as Latin-1.
QString resource(const char* strPath)
{
    return QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) + QString::fromLatin1(strPath);
}
} // namespace

// The widgets are members and also children of the dialog. That works because members are
// destroyed before the QDialog base: each removes itself from its parent, so the base finds none
// of them left to delete.
AboutBox::AboutBox(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      aGroupBox(this), aTextBrowser(this), aButtonOK(this), aLabelLogo(this), aButtonQtLogo(this),
      aLabelCreatedUsing(this), aLabelQtVersion(this)
{
    QM_GUARD_BEGIN
    setFixedSize(560, 380);
    const QString strOrganization = QCoreApplication::organizationName();
    setWindowTitle(tr("About ") + strOrganization + QLatin1Char(' ') + QCoreApplication::applicationName());

    aGroupBox.setGeometry(0, 0, width(), 301);
    // Starts right of the logo column and ends at the dialog's edge: 130 + 430 = 560.
    aTextBrowser.setGeometry(130, 0, 430, 300);
    aTextBrowser.setReadOnly(true);
    // Sends a clicked link, such as the one in the about text, to the desktop's browser. Otherwise
    // the text browser would try to load the target as its own document.
    aTextBrowser.setOpenExternalLinks(true);
    aTextBrowser.setFont(QFont(QStringLiteral("Arial"), 8, QFont::Light));
    aTextBrowser.setHtml(getAboutText());

    aLabelLogo.setGeometry(5, 5, 120, 82);
    // Stretches the picture to the label's 120 x 82 pixels without keeping its proportions.
    aLabelLogo.setScaledContents(true);
    aLabelLogo.setPixmap(QPixmap(resource("/dialogs/Resources/Logo-Tarvik.png")));

    // The texts take the room their font needs, and the Qt logo and the
    // version stand beside them, never over them.
    aLabelCreatedUsing.setText(tr("Created using:"));
    const QSize aCreatedUsing = aLabelCreatedUsing.sizeHint();
    aLabelCreatedUsing.setGeometry(20, 310, qMax(80, aCreatedUsing.width()), qMax(14, aCreatedUsing.height()));

    // right() is x + width - 1. With the minimum width of 80 the text ends at 99 and the logo
    // starts at 107; a wider text pushes the logo, and with it the version, to the right.
    const int iLogoX = qMax(100, aLabelCreatedUsing.geometry().right() + 8);
    aButtonQtLogo.setGeometry(iLogoX, 305, 73, 73);
    aButtonQtLogo.setFlat(true);
    aButtonQtLogo.setIcon(QIcon(resource("/dialogs/Resources/Logo-Qt.png")));
    aButtonQtLogo.setIconSize(QSize(70, 70));

    // The toolkit the program runs with, not the oldest it accepts.
    aLabelQtVersion.setText(QString::fromLatin1(qVersion()));
    const QSize aQtVersion = aLabelQtVersion.sizeHint();
    // With the logo at 107 its right edge is 179, so the version starts at 186.
    aLabelQtVersion.setGeometry(aButtonQtLogo.geometry().right() + 7, 345, qMax(70, aQtVersion.width()),
                                qMax(14, aQtVersion.height()));

    // Leaves 8 pixels to the right and below: 477 + 75 = 552 of 560, and 349 + 23 = 372 of 380.
    aButtonOK.setGeometry(width() - 83, height() - 31, 75, 23);
    aButtonOK.setText(tr("&OK"));
    aButtonOK.setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    aButtonOK.setDefault(true);

    connect(&aButtonOK, &QPushButton::clicked, this, &AboutBox::accept);
    connect(&aButtonQtLogo, &QPushButton::clicked, this, &AboutBox::qtLogoClicked);
    QM_GUARD_END_VOID
}

// Returns HTML, so line breaks are written as tags. Being static, it can be called without a
// dialog.
QString AboutBox::getAboutText()
{
    QM_GUARD_BEGIN
    const QString strOrganization = QCoreApplication::organizationName();
    QString strText = strOrganization;
    // The separating space is added only after a name, so an empty organization leaves no leading
    // blank.
    if (!strOrganization.isEmpty())
        strText += QLatin1Char(' ');
    strText += QCoreApplication::applicationName();
    strText += tr("<br>Version %1").arg(QString::fromLatin1(ApplicationInfo::VERSION_NUMBER));
    // The word size of this build.
    strText += tr(", %1 Bit").arg(QSysInfo::WordSize);
    strText += tr(" - BETA");
    // The date comes from the executable on disk at run time, not from a compiled-in value, so
    // anything that changes the file's modification time changes the revision shown. An unreadable
    // file gives an invalid date, which prints as empty text.
    const QDate aDate = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    strText += tr("<br>Revision ") + QLocale::system().toString(aDate, QLocale::ShortFormat) + tr(" - Build ") +
               QString::number(ApplicationInfo::BUILD_NUMBER);
    strText += tr("<br><br>The number conversions inside the Qt libraries are based on code by David M. Gay, "
                  "whose notice reads: Permission to use, copy, modify, and distribute this software for any "
                  "purpose without fee is hereby granted, provided that this entire notice is included in all "
                  "copies of any software which is or includes a copy or modification of this software and in "
                  "all copies of the supporting documentation for such software.");
    strText += tr("<p>This program comes without any warranty, to the extent permitted by applicable law.</p>");
    strText += tr("<br><br>The code is using Qt class libraries.");
    strText += tr("<br>- The number conversions in Qt are credited to David M. Gay and the contributors of Qt.");
    strText += tr("<br>- This product includes software developed by The Apache Software Foundation "
                  "(<a href=\"https://www.apache.org/\">https://www.apache.org/</a>).");
    strText += tr("<br>- Logging is done with log4cxx open source project.");
    strText += tr("<br>- Some classes for logging (log4cxx) use APR code.");
    return strText;
    QM_GUARD_END(QString())
}

// exec therefore returns QMessageBox::Ok (0x400), not QDialog::Accepted (1), and the accepted()
// signal is not emitted. Esc and the close button still give 0.
void AboutBox::accept()
{
    done(QMessageBox::Ok);
}

void AboutBox::qtLogoClicked()
{
    QM_GUARD_BEGIN
    QMessageBox::aboutQt(this, tr("About Qt"));
    QM_GUARD_END_VOID
}
