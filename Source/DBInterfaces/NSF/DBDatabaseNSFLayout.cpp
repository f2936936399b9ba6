// The layouts a Notes database is read in: the kind of Notes directory its
// mapping file describes, and the choice of the mapping file that fits a
// directory best.

#include "DBInterfaces/NSF/DBDatabaseNSF.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/NSF/NSFGuard.h"
#include "Prompt/Prompter.h"

#include <QDir>
#include <QSettings>

// Sets iAddressbookType from the view names that getTableNames gives for persons, workgroups and
// materials: 0 stands for no match, 1 for the two $VIM views, 2 for these two plus ($Resources).
// The answer false means that the type could not be worked out, not that it is 0.
bool DBDatabaseNSF::computeAddressbookType()
{
    QM_NSF_GUARD_BEGIN
    iAddressbookType = 0;
    // Without a mapper there are no view names to judge, so type 0 stands and the call counts as a
    // success.
    if (!pDBMapper)
        return true;
    const QStringList strListPersonViews = getTableNames(DB_TABLE_PERSONS);
    const QStringList strListWorkgroupViews = getTableNames(DB_TABLE_WORKGROUPS);
    const QStringList strListMaterialViews = getTableNames(DB_TABLE_MATERIALS);
    // Persons and workgroups are both required. An empty list of material views is no failure,
    // since it only decides between 1 and 2.
    if (strListPersonViews.isEmpty() || strListWorkgroupViews.isEmpty())
        return false;
    if (strListPersonViews.contains(QStringLiteral("($VIMPeopleByLastName)")) &&
        strListWorkgroupViews.contains(QStringLiteral("($VIMGroups)")))
    {
        iAddressbookType = 1;
        if (strListMaterialViews.contains(QStringLiteral("($Resources)")))
            iAddressbookType = 2;
    }
    return true;
    QM_NSF_GUARD_END(false, QString())
}

// Scores each *.fil file by the views it names that exist in this database, and returns a new
// DBMapper for the best file as a plain pointer. Null means no directory, no files or no file with
// a matching view.
DBMapper* DBDatabaseNSF::getBestAddressbookDBMapper()
{
    QM_NSF_GUARD_BEGIN
    const QString strDirectory = DBMapper::getMappingFileDirectory();
    if (strDirectory.isEmpty())
        return nullptr;
    const QString strSecondSentence =
        tr("\n\nPlease check your installation or contact your local administrator.");
    const QDir aDir(strDirectory);
    if (!aDir.exists())
    {
        AppWin::endWait();
        Prompter::warning(nullptr, tr("No Mapping Files Installed..."),
                          tr("There are no mapping files installed. (The sub directory 'Filters' is missing.)") +
                              strSecondSentence);
        return nullptr;
    }
    // The entries come unsorted, so a tie in the score goes to the version first, and only files
    // with equal versions are left to the order of listing.
    const QStringList strListFiles =
        aDir.entryList({QStringLiteral("*.fil")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    if (strListFiles.isEmpty())
    {
        AppWin::endWait();
        QM_LOG_WARN(QStringLiteral("There are no mapping files installed. (The sub directory 'Filters' is empty.)"
                                   "\n\nPlease check your installation or contact your local administrator."));
        Prompter::warning(pAppWin, tr("No Mapping Files Installed..."),
                          tr("There are no mapping files installed. (The sub directory 'Filters' is empty.)") +
                              strSecondSentence);
        return nullptr;
    }

    // Each key counts once: a key may list several views, and the first of
    // them that exists scores ("KeyView" 5, the others 1).
    static const char* const aKeys[] = {"ViewPersons", "ViewUnits", "ViewWorkgroups", "ViewAll", "ViewMaterials"};
    const auto keyScores = [this](const QSettings& rFile, const char* strKey) {
        const QStringList strListNames = rFile.value(QString::fromLatin1(strKey)).toStringList();
        for (const QString& strName : strListNames)
        {
            const QString strView = strName.trimmed();
            if (!strView.isEmpty() && doesThisTableExist(strView, DB_TABLE_UNSPECIFIED))
                return true;
        }
        return false;
    };

    int iBestScore = 0;
    QString strBestFile;
    QString strBestVersion;
    for (const QString& strEntry : strListFiles)
    {
        const QString strFile = strEntry.simplified();
        const QSettings aFile(strDirectory + QLatin1Char('/') + strFile, QSettings::IniFormat);
        // KeyView weighs as much as the five other keys together, so 10 is the highest score. A
        // file with KeyView and two other keys gets 7 and beats a file that has the five others
        // but no KeyView, which gets 5.
        int iScore = keyScores(aFile, "KeyView") ? 5 : 0;
        for (const char* strKey : aKeys)
            iScore += keyScores(aFile, strKey) ? 1 : 0;
        const QString strVersion = aFile.value(QStringLiteral("Version")).toString();
        if (iScore > iBestScore)
        {
            iBestScore = iScore;
            strBestFile = strFile;
            strBestVersion = strVersion;
        }
        else if (iScore == iBestScore && iScore > 0)
        {
            // The later version wins; an earlier one, or an equal one, keeps the best.
            if (strBestVersion.isEmpty() || strBestVersion < strVersion)
            {
                strBestFile = strFile;
                strBestVersion = strVersion;
            }
        }
    }
    if (iBestScore <= 0)
        return nullptr;
    QM_LOG_INFO(QStringLiteral("Mapping file chosen for the address book: ") + strBestFile);
    return new DBMapper(strDirectory + QLatin1Char('/') + strBestFile);
    QM_NSF_GUARD_END(nullptr, QString())
}
