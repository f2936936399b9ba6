/*
 * Puts a yes or no question about sending the log and turns the answer into the result code of
 * exec. Both answers end the dialog, while showing the log leaves it open, so the user can read
 * first and decide afterwards. Each button shares its slot with a plain letter key.
 */
#include "Dialogs/DlgSendDebugReport.h"

#include "Launcher/ExternalLauncher.h"
#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QUrl>

// The first argument is ignored and the dialog gets no parent, so no other widget deletes it; its
// lifetime is the creator's concern.
DlgSendDebugReport::DlgSendDebugReport(QWidget*, const QString& strFile)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), strLogFile(strFile)
{
    QM_GUARD_BEGIN
    setFixedSize(420, 110);
    setWindowTitle(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME));

    pIconLabel = new QLabel(this);
    pIconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    pIconLabel->setGeometry(10, 10, 32, 32);

    pMessageLabel = new QLabel(
        tr("One or more errors occured, which seem to be non-critical.\n\nShall a report be sent to the developers?"),
        this);
    pMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pMessageLabel->setWordWrap(true);
    pMessageLabel->setGeometry(60, 10, 338, 60);

    pYesButton = new QPushButton(tr("&Yes"), this);
    pYesButton->setGeometry(60, 80, 75, 23);
    pYesButton->setDefault(true);
    pNoButton = new QPushButton(tr("&No"), this);
    pNoButton->setGeometry(145, 80, 75, 23);
    pShowLogButton = new QPushButton(tr("&Show me first..."), this);
    pShowLogButton->setGeometry(280, 80, 130, 23);

    connect(pYesButton, &QPushButton::clicked, this, &DlgSendDebugReport::buttonYesHdl);
    connect(pNoButton, &QPushButton::clicked, this, &DlgSendDebugReport::buttonNoHdl);
    connect(pShowLogButton, &QPushButton::clicked, this, &DlgSendDebugReport::showLogHdl);

    // The plain keys, besides the buttons' Alt mnemonics.
    connect(new QShortcut(QKeySequence(Qt::Key_Y), this), &QShortcut::activated, this,
            &DlgSendDebugReport::buttonYesHdl);
    connect(new QShortcut(QKeySequence(Qt::Key_N), this), &QShortcut::activated, this,
            &DlgSendDebugReport::buttonNoHdl);
    connect(new QShortcut(QKeySequence(Qt::Key_S), this), &QShortcut::activated, this,
            &DlgSendDebugReport::showLogHdl);
    QM_GUARD_END_VOID
}

// Ends with a message box code instead of Accepted, so callers must compare with QMessageBox::Yes;
// closing the window gives 0, which is neither answer.
void DlgSendDebugReport::buttonYesHdl()
{
    QM_GUARD_BEGIN
    done(QMessageBox::Yes);
    QM_GUARD_END_VOID
}

void DlgSendDebugReport::buttonNoHdl()
{
    QM_GUARD_BEGIN
    done(QMessageBox::No);
    QM_GUARD_END_VOID
}

// Does not call done, so the question is still open after the log or a message was shown.
void DlgSendDebugReport::showLogHdl()
{
    QM_GUARD_BEGIN
    if (strLogFile.isEmpty())
    {
        Prompter::information(this, tr("Showing Log File"), tr("There is no log file specified."), QMessageBox::Ok);
        return;
    }
    const QFileInfo aFile(strLogFile);
    // False for a directory as well as for a missing file. A relative name is made absolute first,
    // since a file URL needs the full path.
    if (aFile.isFile())
        ExternalLauncher::instance()->openUrl(QUrl::fromLocalFile(aFile.absoluteFilePath()));
    else
        Prompter::information(this, tr("Log File Not Found"),
                              tr("The log file\n'%1'\ncannot be found.").arg(strLogFile), QMessageBox::Ok);
    QM_GUARD_END_VOID
}
