// The main window's command line: the database and view to open at start,
// the notes.ini file of the IBM Notes sessions, and the syntax help.

#include "AppWin/AppWin.h"

#include "Databases/Databases.h"
#include "DBInterfaces/DBInterface.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "Startup/StartupOptions.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
// Turns the program's arguments into members of the main window and later opens the database they
// name. processCommandLineParameters stores server, path, view and notes.ini path;
// loadCommandLineDatabase then reads these, so it has to run after it. The two steps share nothing
// but those members, and an empty strCommandLinePath means there is nothing to open. Problems with
// the named file are shown to the user and still count as success, so that they do not stop the
// caller. A view switch takes effect once the database has loaded, through showThisInExplorerMDI.
const QLatin1String SWITCH_DB("-DB=");
const QLatin1String SWITCH_INI("-INI=");

// The first argument (after the program's name) that holds the switch in
// any case; -1 when none does.
int findArgumentContaining(const QStringList& strListArguments, const QLatin1String& strSwitch)
{
    for (int i = 1; i < strListArguments.count(); ++i)
        if (strListArguments.at(i).contains(strSwitch, Qt::CaseInsensitive))
            return i;
    return -1;
}

// Compares the whole argument, unlike findArgumentContaining: "-wgs" matches "-WGS", but "-WGS2"
// does not. The loop starts at 1 because entry 0 is the program's name.
bool hasSwitch(const QStringList& strListArguments, const char* pszSwitch)
{
    for (int i = 1; i < strListArguments.count(); ++i)
        if (strListArguments.at(i).compare(QLatin1String(pszSwitch), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

// Nothing ties this text to the switches that are parsed, so a switch that is added or renamed has
// to be changed here by hand too. It is put together on each call, which lets tr() use the
// translation installed at that moment.
QString AppWin::getCommandLineSyntax()
{
    return tr("Command Line Syntax:\n") + QStringLiteral("===============\n") +
           tr("-NOLOGO\t-> Do not show splash screen on program start\n") +
           tr("-DB=xxxx\t-> IBM Notes / Lotus Notes database file (.nsf and similar) to open\n") +
           tr("-DEPTS\t\t-> Show departments of the database*\n") +
           tr("-WGS\t\t->   or show workgroups of the database*\n") +
           tr("-PERSONS\t->   or show persons of the database*\n") +
           tr("-ROLES\t\t->   or show roles of the database*\n") +
           tr("-MATERIALS\t->   or show materials of the database*\n") +
           tr("-INI\t\t-> IBM Notes / Lotus Notes notes.ini settings file\n") +
           tr("-? or -HELP\t-> Shows this help and ignores the other parameters") + tr("\n\n* = only if -DB is set");
}

void AppWin::showCommandLineSyntax(QWidget* pParent)
{
    Prompter::information(pParent, QString::fromLatin1(ApplicationInfo::PRODUCT_NAME), getCommandLineSyntax(),
                          QMessageBox::Ok);
}

bool AppWin::processCommandLineParameters()
{
    return processCommandLineParameters(QCoreApplication::arguments());
}

// Returns false when the help was asked for, which tells the caller apart from the normal case,
// where it returns true even if no switch was recognised. The wait message set at the start has to
// be taken back on each way out, hence the repeated myWait(false) calls.
bool AppWin::processCommandLineParameters(const QStringList& strListArguments)
{
    QM_GUARD_BEGIN
    myWait(true, tr("Processing command line parameters..."));
    // With the program's name alone there is nothing to read, and the members keep the values they
    // have.
    if (strListArguments.count() <= 1)
    {
        myWait(false, QString());
        return true;
    }
    // Tested before the other switches, so that a call with both -HELP and -DB stores nothing.
    if (StartupOptions::isHelpRequested(strListArguments))
    {
        // The wait state ends before the message box opens; otherwise it would last until the user
        // closes the box.
        myWait(false, QString());
        showCommandLineSyntax(this);
        return false;
    }

    const int iDatabase = findArgumentContaining(strListArguments, SWITCH_DB);
    if (iDatabase < 0)
    {
        // An empty path is what loadCommandLineDatabase takes for "no database". The view needs no
        // reset here, because that method returns before it looks at the view.
        strCommandLineServer.clear();
        strCommandLinePath.clear();
    }
    else
    {
        const QString strValue = strListArguments.at(iDatabase).mid(SWITCH_DB.size());
        if (!strValue.isEmpty())
        {
            // Fills both members in one call. An empty server afterwards stands for a local path,
            // which is how loadCommandLineDatabase reads it in its folder test.
            Databases::splitServerAndPath(strValue, &strCommandLineServer, &strCommandLinePath);
            // The first switch in this order wins, wherever it stands.
            static const struct
            {
                const char* pszSwitch;
                EXPLORER_WINDOW_TYPES eView;
            } aViews[] = {{"-DEPTS", EWT_DEPARTMENT_GRAPH},
                          {"-WGS", EWT_WORKGROUP_GRAPH},
                          {"-PERSONS", EWT_PERSON_TABLE},
                          {"-ROLES", EWT_ROLE_TABLE},
                          {"-MATERIALS", EWT_MATERIAL_TABLE}};
            // Set first, so that a database given without a view switch does not take over the
            // view of an earlier call.
            iCommandLineView = EWT_NONE;
            // The table decides, not the command line: "-ROLES -WGS" gives EWT_WORKGROUP_GRAPH,
            // because -WGS stands before -ROLES in the table. A new view needs just a new row
            // here.
            for (const auto& rView : aViews)
                if (hasSwitch(strListArguments, rView.pszSwitch))
                {
                    iCommandLineView = rView.eView;
                    break;
                }
        }
    }

    const int iIni = findArgumentContaining(strListArguments, SWITCH_INI);
    if (iIni >= 0)
    {
        // The value follows the switch as it was written, in whatever case.
        const QString& strArgument = strListArguments.at(iIni);
        // For "-ini=C:\notes.ini" the switch is found at 0 and is 5 characters long, so the value
        // is "C:\notes.ini". The search has to ignore case as findArgumentContaining does, or
        // indexOf would give -1 for an argument that was accepted.
        const QString strValue =
            strArgument.mid(strArgument.indexOf(SWITCH_INI, 0, Qt::CaseInsensitive) + SWITCH_INI.size());
        // A bare "-INI=" leaves the path that was set before as it is.
        if (!strValue.isEmpty())
            strNotesIniPath = strValue;
    }
    myWait(false, QString());
    return true;
    QM_GUARD_END(false)
}

// A true result does not mean that a database is open: it also covers an empty path, a folder, an
// unknown file type, a missing file and a load that gave no database. A missing pDatabases is
// reported as false.
bool AppWin::loadCommandLineDatabase()
{
    QM_GUARD_BEGIN
    if (strCommandLinePath.isEmpty())
        return true;
    if (!pDatabases)
    {
        QM_WARN_NULL(pDatabases);
        return false;
    }
    // A local folder is no database, whatever its name looks like.
    if (strCommandLineServer.isEmpty() && QFileInfo(strCommandLinePath).isDir())
    {
        // Absolute, so that the message shows which folder was meant even if the argument was
        // relative to the start directory.
        const QString strFolder = QDir::toNativeSeparators(QFileInfo(strCommandLinePath).absoluteFilePath());
        QM_LOG_WARN(QStringLiteral("The database of the command line is a folder: ") + strFolder);
        Prompter::warning(this, tr("Opening Database..."),
                          tr("The database given on the command line could not be opened:\n'%1'\n\n"
                             "It is a folder, not a database file.")
                              .arg(strFolder),
                          QMessageBox::Ok);
        return true;
    }
    // The type comes from the name alone, so the folder test has to stand before it: a folder
    // called like a database file would pass here.
    const INTERFACE_TYPE eInterfaceType = DBInterface::getInterfaceTypeFromFilename(strCommandLinePath);
    // Names of no known type are passed over without a message.
    if (eInterfaceType == INTF_UNKNOWN)
        return true;
    // The tests on the disk are made for XML databases only; other types go to loadDatabase with
    // the path as it was given.
    if (eInterfaceType == INTF_XML)
    {
        // Made absolute once, so that the recent databases hold one entry
        // per file whatever directory the program was started from.
        const QFileInfo aFile(strCommandLinePath);
        strCommandLinePath = QDir::toNativeSeparators(aFile.absoluteFilePath());
        if (!aFile.isFile())
        {
            // A device or a pipe is there but holds no file to read.
            const bool bExists = aFile.exists();
            // isFile() is false in both cases, so bExists picks the wording for the log and,
            // below, for the user.
            QM_LOG_WARN((bExists ? QStringLiteral("The database of the command line is no regular file: ")
                                 : QStringLiteral("The database of the command line does not exist: ")) +
                        strCommandLinePath);
            Prompter::warning(this, tr("Opening Database..."),
                              (bExists ? tr("The database given on the command line could not be opened:\n'%1'\n\n"
                                            "It is not a regular file.")
                                       : tr("The database given on the command line could not be opened:\n'%1'\n\n"
                                            "The file does not exist."))
                                  .arg(strCommandLinePath),
                              QMessageBox::Ok);
            return true;
        }
    }
    // The window opens on the placeholder; a view switch of the command line
    // then chooses the view.
    OrganizationDB* pOrgaDB =
        pDatabases->loadDatabase(QString(), strCommandLineServer, strCommandLinePath, QString(),
                                 static_cast<DBMapper*>(nullptr), eInterfaceType, false);
    // Without a view switch, or when loading gave no database, the window is left as loadDatabase
    // set it up.
    if (pOrgaDB && iCommandLineView != EWT_NONE)
    {
        ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
        if (!pExplorerMDI)
            QM_WARN_NULL(pExplorerMDI);
        else
            showThisInExplorerMDI(pExplorerMDI, nullptr, static_cast<EXPLORER_WINDOW_TYPES>(iCommandLineView),
                                  false, false, HGT_NONE, false);
    }
    return true;
    QM_GUARD_END(false)
}

// Null-checked way to ExplorerMDI::showThis that passes the arguments on unchanged; a missing
// window is logged and gives false, as a failed showThis may do.
bool AppWin::showThisInExplorerMDI(ExplorerMDI* pExplorerMDI, void* pObject, EXPLORER_WINDOW_TYPES eWindowType,
                                   bool bRecord, bool bAddToHistory, HISTORY_GROUP_TYPES eGroup, bool bLater)
{
    QM_GUARD_BEGIN
    if (!pExplorerMDI)
    {
        QM_WARN_NULL(pExplorerMDI);
        return false;
    }
    return pExplorerMDI->showThis(pObject, eWindowType, bRecord, bAddToHistory, eGroup, bLater);
    QM_GUARD_END(false)
}
