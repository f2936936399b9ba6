/*
 * Runs the main window: it sets up the MDI area, status bar and Cancel action, offers wait,
 * progress and cancel services, finds languages, countries and pictures, and closes the program in
 * a fixed order. Command line values are only stored by the constructor; loadCommandLineDatabase
 * uses them later. Wait cursor and status text go through myWait, which the static helpers reach
 * by way of pAppWin. Closing runs from closeEvent through databases and sub-windows, the optional
 * error report and the end of logging to the saved window state, and a refusal before logging is
 * ended there keeps the window open.
 */
#include "AppWin.h"

#include "DragAndDrop/DragPool.h"
#include "Databases/Databases.h"
#include "DBInterfaces/DBInterface.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "International/Country.h"
#include "International/Language.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "RecentThings/RecentThings.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"
#include "log4cxx/SendLogByMapi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>

// The constructor does not set this pointer, so static helpers such as showWait do nothing until
// the creator of the window has stored it.
AppWin* pAppWin = nullptr;

AppWin::AppWin()
{
    QM_GUARD_BEGIN
    setWindowTitle(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME));
    // The area is a member but also joins the widget tree here, which is why the destructor has to
    // take it out again.
    aMdiArea.setParent(this);
    setCentralWidget(&aMdiArea);
    statusBar()->showMessage(tr("Ready"));
    pProgressBar = new QProgressBar(statusBar());
    pProgressBar->setMinimumHeight(14);
    pProgressBar->setMaximumHeight(14);
    pProgressBar->setMinimumWidth(150);
    // Right-to-left layout and inverted appearance cancel each other for the filling direction:
    // the bar still grows from left to right. Changing only one of the two would turn it round.
    pProgressBar->setLayoutDirection(Qt::RightToLeft);
    pProgressBar->setInvertedAppearance(true);
    pProgressBar->hide();
    statusBar()->addPermanentWidget(pProgressBar, 1);
    pCancelAction = new QAction(tr("Cancel"), this);
    pCancelAction->setObjectName(QStringLiteral("actionCancel"));
    pCancelAction->setStatusTip(tr("Cancel current action"));
    pCancelAction->setEnabled(false);
    connect(pCancelAction, &QAction::triggered, this, &AppWin::cancel);
    QToolBar* pToolBar = addToolBar(tr("Cancel"));
    // QMainWindow::saveState identifies tool bars by object name, so saveWindowState needs this
    // name, and it should stay the same between program runs.
    pToolBar->setObjectName(QStringLiteral("toolBarCancel"));
    pToolBar->addAction(pCancelAction);
    // Paired with terminate() in closeEvent.
    aGarbageCollector.initialize();
    pMyClipboard = std::make_unique<MyClipboard>();
    pDragPool = std::make_unique<DragPool>();
    pDatabases = new Databases();
    readCommandLine(QCoreApplication::arguments());
    resize(1024, 768);
    QM_GUARD_END_VOID
}

AppWin::~AppWin()
{
    // The MDI area is a member: take it from the widget tree before the
    // window's children are deleted.
    takeCentralWidget();
    // Deleted in the destructor body because members are destroyed only after it: the language and
    // country registries, the clipboard and the settings still exist while the databases go.
    delete pDatabases;
    pDatabases = nullptr;
}

void AppWin::addExplorerMDI(ExplorerMDI* pExplorerMDI)
{
    QM_GUARD_BEGIN
    if (!pExplorerMDI)
    {
        QM_WARN_NULL(pExplorerMDI);
        return;
    }
    // QMdiArea wraps the widget in a sub-window and takes ownership, so the caller must not delete
    // the document window itself.
    aMdiArea.addSubWindow(pExplorerMDI);
    pExplorerMDI->show();
    QM_GUARD_END_VOID
}

void AppWin::showLoggingEnvironmentNotInitializedMessage()
{
    QM_GUARD_BEGIN
    Prompter::information(nullptr, tr("Startup Error"),
                          tr("The logging environment could not be initialized.\n"
                             "The application will not log any messages or errors."),
                          QMessageBox::Ok);
    QM_GUARD_END_VOID
}

// Languages should be initialized first: getApplicationLanguage may have to look its marker up in
// aLanguages, and it keeps whatever it decides on the first call.
void AppWin::initializeCountries()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Initializing countries..."));
    aCountries.setLanguage(getApplicationLanguage());
    myWait(false, QString());
    QM_GUARD_END_VOID
}

void AppWin::initializeLanguages()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Initializing languages..."));
    aLanguages.initialize();
    myWait(false, QString());
    QM_GUARD_END_VOID
}

QLocale::Language AppWin::getApplicationLanguage()
{
    QM_GUARD_BEGIN
    if (bApplicationLanguageKnown)
        return eApplicationLanguage;
    // Each user-interface translation renders this marker as the name of
    // its own language.
    const QString strMarker = tr("English_UK");
    // Without a loaded translation tr() returns its source text, so an untranslated program ends
    // in this branch with QLocale::English. A German translation gives "German" and ends in the
    // third branch.
    if (strMarker == QLatin1String("English_UK"))
        eApplicationLanguage = QLocale::English;
    else if (strMarker == QLatin1String("English_US"))
        eApplicationLanguage = QLocale::C;
    else if (strMarker == QLatin1String("German"))
        eApplicationLanguage = QLocale::German;
    else if (strMarker == QLatin1String("French"))
        eApplicationLanguage = QLocale::French;
    else if (strMarker == QLatin1String("Spanish"))
        eApplicationLanguage = QLocale::Spanish;
    else if (strMarker == QLatin1String("Danish"))
        eApplicationLanguage = QLocale::Danish;
    else
    {
        // Other translations are looked up by their English language name. The id found is cast to
        // QLocale::Language, so registry ids have to be numbers of that enumeration.
        const Language* pLanguage = aLanguages.getLanguageByName(strMarker, QLocale::English);
        if (pLanguage)
            eApplicationLanguage = static_cast<QLocale::Language>(pLanguage->getId());
        else
        {
            QM_LOG_WARN(QStringLiteral("Unsupported language: ") + strMarker +
                        QStringLiteral("\nAssuming US-english."));
            eApplicationLanguage = QLocale::C;
        }
    }
    // Set after the fallback too, so the warning comes once at most and a translator installed
    // later no longer changes the answer.
    bApplicationLanguageKnown = true;
    return eApplicationLanguage;
    QM_GUARD_END(QLocale::C)
}

// An empty name gives null without a lookup. The entry returned belongs to the registry, not to
// the caller.
Language* AppWin::getLanguageFromString(const QString& strName, int iLanguage) const
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return nullptr;
    return aLanguages.getLanguageByName(strName, iLanguage);
    QM_GUARD_END(nullptr)
}

// Keeps the order and any duplicates of the names but drops those the registry does not find, so
// the result can be shorter than the input: three names with one unknown give two entries. Do not
// match the two lists by index.
QList<Language*> AppWin::convertStringsToLanguages(const QStringList& strListNames, int iLanguage) const
{
    QM_GUARD_BEGIN
    QList<Language*> listLanguages;
    listLanguages.reserve(strListNames.count());
    for (const QString& strName : strListNames)
    {
        Language* pLanguage = getLanguageFromString(strName, iLanguage);
        if (pLanguage)
            listLanguages.append(pLanguage);
    }
    return listLanguages;
    QM_GUARD_END(QList<Language*>())
}

// With bCreate the registry is asked to add a country it does not know; the header's default is a
// plain lookup.
Country* AppWin::getCountryFromString(const QString& strName, int iLanguage, bool bCreate)
{
    QM_GUARD_BEGIN
    return aCountries.getCountryFromString(strName, iLanguage, bCreate);
    QM_GUARD_END(nullptr)
}

bool AppWin::createDesktopWindow()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Loading recent items..."));
    myWait(false, QString());
    return true;
    QM_GUARD_END(false)
}

// Stores the values of "-DB=" and "-INI=" in any letter case and ignores other arguments. When an
// option is repeated, the last one wins. Nothing is opened here.
void AppWin::readCommandLine(const QStringList& strListArguments)
{
    // Argument 0 is the program itself, so the loop starts at 1.
    QM_GUARD_BEGIN
    for (int i = 1; i < strListArguments.count(); ++i)
    {
        const QString& strArgument = strListArguments.at(i);
        if (strArgument.startsWith(QStringLiteral("-DB="), Qt::CaseInsensitive))
        {
            const QString strValue = strArgument.mid(4);
            // The first "!!" splits server from path: "-DB=main!!data/org.db" gives server "main"
            // and path "data/org.db". A second "!!" would stay in the path.
            const int iSeparator = strValue.indexOf(QStringLiteral("!!"));
            if (iSeparator >= 0)
            {
                strCommandLineServer = strValue.left(iSeparator);
                strCommandLinePath = strValue.mid(iSeparator + 2);
            }
            else
            {
                // Cleared so that the server of an earlier "-DB=" is not combined with this path.
                strCommandLineServer.clear();
                strCommandLinePath = strValue;
            }
        }
        else if (strArgument.startsWith(QStringLiteral("-INI="), Qt::CaseInsensitive))
        {
            strNotesIniPath = strArgument.mid(5);
        }
    }
    QM_GUARD_END_VOID
}

// No path on the command line counts as success, so false means that a database was asked for and
// could not be loaded.
bool AppWin::loadCommandLineDatabase()
{
    QM_GUARD_BEGIN
    if (strCommandLinePath.isEmpty())
        return true;
    if (!pDatabases)
        return false;
    // The file name alone decides the interface type. An XML file has its own loader, which is not
    // given the server part.
    const INTERFACE_TYPE eInterfaceType = DBInterface::getInterfaceTypeFromFilename(strCommandLinePath);
    if (eInterfaceType == INTF_XML)
        return pDatabases->loadXMLDatabase(strCommandLinePath) != nullptr;
    return pDatabases->loadDatabase(QString(), strCommandLineServer, strCommandLinePath, QString(), QString(),
                                    eInterfaceType, true) != nullptr;
    QM_GUARD_END(false)
}

// The wait state is a switch, not a counter. QApplication stacks override cursors, so bWaiting
// lets only a real change push or pop one: true, true, false pushes once and pops once. The first
// call with false therefore ends the wait for nested callers as well.
void AppWin::myWait(bool bWait, const QString& strText, int iTimeOut)
{
    QM_GUARD_BEGIN
    if (bWait != bWaiting)
    {
        if (bWait)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        bWaiting = bWait;
    }
    // The text is shown even if the wait state did not change, which lets a long operation report
    // its steps. A timeout of 0 keeps the message until another replaces it.
    statusBar()->showMessage(strText.isEmpty() ? tr("Ready") : strText, iTimeOut);
    QM_GUARD_END_VOID
}

void AppWin::showWait(const QString& strText)
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->myWait(true, strText);
    QM_GUARD_END_VOID
}

void AppWin::endWait(const QString& strText, int iTimeOut)
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->myWait(false, strText, iTimeOut);
    QM_GUARD_END_VOID
}

bool AppWin::isCancelRequested()
{
    return pAppWin && pAppWin->bCancelRequested;
}

// Changes only the flag. An operation should clear it before it starts, since cancel() leaves it
// set, and enable the action separately with enableCancelAction.
void AppWin::setCancelRequested(bool bCancel)
{
    if (pAppWin)
        pAppWin->bCancelRequested = bCancel;
}

// Leaves the status bar empty instead of showing "Ready", and does not touch the wait cursor.
void AppWin::clearStatusText()
{
    statusBar()->clearMessage();
}

// Each call needs a later hideProgressBar, because the wait state stays on until then. The bar
// stays owned by the status bar; the caller only moves its value.
QProgressBar* AppWin::showProgressBar(const QString& strText, int iMinimum, int iMaximum)
{
    QM_GUARD_BEGIN
    if (!pProgressBar)
    {
        QM_LOG_NULL(pProgressBar);
        return nullptr;
    }
    myWait(true, strText);
    // QProgressBar fills in the placeholders: with a range of 0 to 200 and value 50 it shows "25%
    // of 200", with 0 to 1000 and value 250 "25% (= 250 of 1000)". A %p, %v or %m inside strText
    // would be replaced too.
    pProgressBar->setFormat(strText + (iMaximum <= 512 ? QStringLiteral(" %p% of %m")
                                                       : QStringLiteral(" %p% (= %v of %m)")));
    pProgressBar->setRange(iMinimum, iMaximum);
    pProgressBar->setValue(iMinimum);
    pProgressBar->setTextVisible(true);
    pProgressBar->show();
    return pProgressBar;
    QM_GUARD_END(nullptr)
}

void AppWin::hideProgressBar()
{
    QM_GUARD_BEGIN
    myWait(false, QString());
    if (pProgressBar)
        pProgressBar->hide();
    QM_GUARD_END_VOID
}

// isHidden tells whether the bar itself was hidden, whereas isVisible would also be false when a
// parent is not shown.
bool AppWin::isProgressBarVisible() const
{
    // Asked of the bar itself: the window may be hidden (no window shown yet, tests).
    return pProgressBar && !pProgressBar->isHidden();
}

void AppWin::enableCancelAction(bool bEnable)
{
    QM_GUARD_BEGIN
    if (pCancelAction)
        pCancelAction->setEnabled(bEnable);
    QM_GUARD_END_VOID
}

// Interrupts nothing by itself: the running operation has to poll isCancelRequested. The action
// goes grey at once and stays so until enableCancelAction(true).
void AppWin::cancel()
{
    QM_GUARD_BEGIN
    enableCancelAction(false);
    bCancelRequested = true;
    QM_GUARD_END_VOID
}

// The lambda initializes a static, so it runs on the first call only; a later change of the
// environment is not seen. A missing directory is logged once, and its path is returned all the
// same.
QString AppWin::getOSTempDir()
{
    static const QString strTempDir = [] {
        const QString strDir = QDir::fromNativeSeparators(QDir::tempPath());
        if (!QDir(strDir).exists())
            logError(QStringLiteral("TEMP directory could not be found: ") + strDir, __FILE__, Q_FUNC_INFO,
                     __LINE__);
        return strDir;
    }();
    return strTempDir;
}

// Qt builds this path from the organization and application names, so those must be set before the
// call. The directory may not exist yet, and nothing here creates it.
QString AppWin::getAppDataDir()
{
    return QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString AppWin::getAppDataDir4DesktopItems()
{
    return getAppDataDir() + QStringLiteral("/DesktopIcons");
}

// Databases are closed first, and if one refuses, the windows are left alone. A sub-window that
// rejects its close event stays in the area's list, which makes the result false.
bool AppWin::closeAllDatabasesAndWindows()
{
    QM_GUARD_BEGIN
    if (pDatabases && !pDatabases->closeAll())
        return false;
    aMdiArea.closeAllSubWindows();
    return aMdiArea.subWindowList().isEmpty();
    QM_GUARD_END(false)
}

// The result tells closeEvent whether to go on: false keeps the window open. Yes ends logging
// before the mail is sent. A failed send is shown to the user but does not change the result.
bool AppWin::askAndSendErrorReport()
{
    // Fetched while logging still runs, because it is needed after terminateLog4cxx below.
    QM_GUARD_BEGIN
    const QString strLogFile = getLog4cxxTargetFile();
    // Takes the wait cursor down before the user is asked something.
    myWait(false, QString());
    // Written before the question and thus before logging ends, so that the log names the product
    // and its version.
    logInfoForced(QStringLiteral("%1\nVersion: %2 (Release)")
                      .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME), QCoreApplication::applicationVersion())
                      .toLatin1()
                      .constData());
    const QMessageBox::StandardButton eAnswer = Prompter::question(
        nullptr, tr("Send Error Report..."),
        tr("Errors were logged while %1 was running.\nDo you want to send the log file as an error report?")
            .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Dismissing the question without a button counts as Cancel, so the program stays open.
    if (eAnswer == QMessageBox::Cancel || eAnswer == QMessageBox::NoButton)
        return false;
    if (eAnswer == QMessageBox::No)
        return true;

    const bool bResult = terminateLog4cxx();
    QString strRecipient = aSettings.getErrorReportEMailAddress();
    QCoreApplication::processEvents();
    if (strRecipient.trimmed().isEmpty())
    {
        // No recipient is built in: without a stored address the user is asked.
        bool bOk = false;
        strRecipient = Prompter::getText(nullptr, tr("Send Error Report..."),
                                         tr("E-mail address to send the error report to:"), QLineEdit::Normal,
                                         QString(), &bOk)
                           .trimmed();
        // Without an address no mail is sent, yet this is no Cancel: the result is that of ending
        // the log.
        if (!bOk || strRecipient.isEmpty())
            return bResult;
    }
    if (strLogFile.isEmpty())
        return false;

    const QString strSubject =
        tr("Error report generated by the '%1'").arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME));
    QString strBody = tr("The application reports some errors. Please read the attached log.\n");
    // Only counts above zero get a line. %L1 formats the number for the locale, so 1234 reads
    // "1,234" in English.
    if (getFatalCount() > 0)
        strBody += tr("\nFatal errors: %L1").arg(getFatalCount());
    if (getErrorCount() > 0)
        strBody += tr("\nErrors: %L1").arg(getErrorCount());
    if (getWarnCount() > 0)
        strBody += tr("\nWarnings: %L1").arg(getWarnCount());
    strBody += QStringLiteral("\n\n");

    const unsigned long iCode = sendLogAsMAPIEMail(strRecipient, strLogFile, strSubject, strBody);
    // Zero means the mail was handed over. For any other code the message also names the log file,
    // so the user can send it by hand.
    if (iCode != 0)
    {
        QString strText;
        if (iCode == MAPI_RESULT_NO_RUNTIME)
            strText = tr("Sending the error log failed.\n\nA MAPI runtime (for sending e-mails) could not be started.");
        else
            strText = tr("Sending the error log failed.\n\nYour e-mail system shows the error: %1, which means: '%2'.")
                          .arg(iCode)
                          .arg(QString::fromLatin1(getMAPIErrorString(iCode)));
        strText += tr("\n\nWe kindly ask you to send us the file '%1'.").arg(strLogFile);
        if (iCode == MAPI_RESULT_NO_STANDARD_CLIENT)
            strText += tr("\n\nHint:\nYou can set the default e-mail client in the Microsoft Windows registry.\n"
                          "The key is 'HKEY_CURRENT_USER\\Software\\Clients\\Mail'.\nYou can set the (Standard) value "
                          "to the name of your e-mail application. For example: 'Lotus Notes'.");
        Prompter::warning(nullptr, tr("Sending Error Report Failed"), strText, QMessageBox::Ok);
    }
    return bResult;
    QM_GUARD_END(false)
}

void AppWin::saveWindowState()
{
    // The 0 is the state's version number; QMainWindow::restoreState accepts the data only with
    // the same number. Raise it on both sides if the tool bar layout changes incompatibly.
    QM_GUARD_BEGIN
    aSettings.saveAppWindowState(saveState(0));
    QM_GUARD_END_VOID
}

// The order matters: whatever may refuse comes first, and each refusal resets bClosing and ignores
// the event. Logging, garbage collector and window state follow only once the close is certain.
void AppWin::closeEvent(QCloseEvent* pEvent)
{
    try
    {
        bClosing = true;
        if (!closeAllDatabasesAndWindows())
        {
            bClosing = false;
            pEvent->ignore();
            return;
        }
        // Warnings alone do not bring up the question; it takes at least one error or fatal error,
        // and reporting switched on in the settings.
        const bool bSendReports = aSettings.isErrorReportingEnabled();
        if (bSendReports && (getFatalCount() >= 1 || getErrorCount() >= 1))
        {
            if (!askAndSendErrorReport())
            {
                bClosing = false;
                pEvent->ignore();
                return;
            }
        }
        // Also reached after askAndSendErrorReport has ended logging for a Yes; for the other ways
        // here this is the call that ends it.
        terminateLog4cxx();
        aGarbageCollector.terminate();
        saveWindowState();
        pEvent->accept();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        // After an exception the window still closes, so a failing step cannot keep the user from
        // leaving the program.
        pEvent->accept();
    }
}

// A box that exists is returned as it is: bCreate shows and raises only a new one, so a caller
// wanting it in front must raise it.
PropertyBox* AppWin::getPropertyBox(bool bCreate)
{
    QM_GUARD_BEGIN
    if (!pPropertyBox && bCreate)
    {
        pPropertyBox = new PropertyBox(this);
        pPropertyBox->show();
        pPropertyBox->raise();
    }
    return pPropertyBox;
    QM_GUARD_END(pPropertyBox)
}

QPixmap AppWin::getCachedPixmap(const QString& strPath)
{
    // The [] operator inserts a null picture for a new path, and the load fills that entry in
    // place. A picture that fails to load stays null and is tried again on the next call.
    // "/Resources/Role.png" is read from ":/images/win/Resources/Role.png".
    QM_GUARD_BEGIN
    QPixmap& rPixmap = aPixmapCache[strPath];
    if (rPixmap.isNull())
        rPixmap.load(QStringLiteral(":/images/win") + strPath);
    return rPixmap;
    QM_GUARD_END(aPixmapCache.value(strPath))
}

QPixmap AppWin::getPixmapSkill()
{
    return getCachedPixmap(QStringLiteral("/Resources/Skill32x32.png"));
}

QPixmap AppWin::getPixmapKeyword()
{
    return getCachedPixmap(QStringLiteral("/Resources/Keyword32x32.png"));
}

// Both sizes have paths of their own and so separate cache entries; nothing is scaled.
QPixmap AppWin::getPixmapCategory(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/Category14x16.png")
                                  : QStringLiteral("/Resources/Category32x32.png"));
}

QPixmap AppWin::getPixmapDepartment()
{
    return getCachedPixmap(QStringLiteral("/department/Resources/Department32x32.png"));
}

QPixmap AppWin::getPixmapWorkgroup()
{
    return getCachedPixmap(QStringLiteral("/Resources/Workgroup32x32.png"));
}

QPixmap AppWin::getPixmapMailWorkgroup(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/MailGroup14x16.png")
                                  : QStringLiteral("/Resources/MailGroup32x32.png"));
}

QPixmap AppWin::getPixmapAccessControlWorkgroup(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/AccessCtrlGroup14x16.png")
                                  : QStringLiteral("/Resources/AccessCtrlGroup32x32.png"));
}

QPixmap AppWin::getPixmapDenyAccessWorkgroup(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/DenyAccessGroup14x16.png")
                                  : QStringLiteral("/Resources/DenyAccessGroup32x32.png"));
}

QPixmap AppWin::getPixmapServerWorkgroup(bool bSmall)
{
    return getCachedPixmap(bSmall ? QStringLiteral("/Resources/ServerGroup14x16.png")
                                  : QStringLiteral("/Resources/ServerGroup32x32.png"));
}

QPixmap AppWin::getPixmapRole()
{
    return getCachedPixmap(QStringLiteral("/Resources/Role.png"));
}

void AppWin::enablePasteAction(bool bEnable)
{
    QM_GUARD_BEGIN
    // The Paste action comes with the menus; until then the state is only kept.
    bPasteEnabled = bEnable;
    QM_GUARD_END_VOID
}

void AppWin::setSomethingSelected(bool bCut, bool bCopy, bool bDelete)
{
    QM_GUARD_BEGIN
    // The edit actions come with the menus; until then the state is only kept.
    bCutEnabled = bCut;
    bCopyEnabled = bCopy;
    bDeleteEnabled = bDelete;
    QM_GUARD_END_VOID
}

bool AppWin::updateDragDropBoxes(int, OrganizationDB*, bool, bool, bool, bool, bool, bool)
{
    QM_GUARD_BEGIN
    // No drag-and-drop tool window is open before the drag tools exist.
    return true;
    QM_GUARD_END(false)
}

QPixmap AppWin::getPixmapMaterial()
{
    return getCachedPixmap(QStringLiteral("/Resources/Material.png"));
}

// The manager picture takes precedence over the sex, and a value other than male or female gets
// the neutral person.
QPixmap AppWin::getPixmapPerson(bool bManager, ENUM_SEX eSex)
{
    if (bManager)
        return getCachedPixmap(QStringLiteral("/Resources/Manager.png"));
    switch (eSex)
    {
    case SEX_MALE:
        return getCachedPixmap(QStringLiteral("/Resources/Man.png"));
    case SEX_FEMALE:
        return getCachedPixmap(QStringLiteral("/Resources/Woman.png"));
    default:
        return getCachedPixmap(QStringLiteral("/Resources/Person.png"));
    }
}

void AppWin::enableSaveFunctions(bool) {}

void AppWin::updateDesktopWindowRow(int) {}

// A failed entry in the recent list is only logged: opening the database does not depend on it,
// and the desktop row is updated either way.
void AppWin::updateLastOpenedFiles(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    // An entry that is there already moves to the front instead of doubling.
    if (!RecentThings(HG_FILES).addDatabase(pOrgaDB))
        QM_LOG_WARN(QStringLiteral("The database could not be added to the recent databases: ") +
                    pOrgaDB->getPath(true, true));
    updateDesktopWindowRow(0);
    QM_GUARD_END_VOID
}
