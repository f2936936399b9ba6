/*
 * Loads an INI mapping file into arrays of texts, numbers, lists, delimiters and switches, then
 * answers questions from those arrays. The key tables below supply the section, key and, for some
 * kinds, the default of each value, and the header's enums index the same arrays for the getters.
 * The constructor fills in defaults, checks the file, lets the user refuse a deprecated version
 * and then runs one reader per section, with the top-level keys split over two readers. Those
 * readers all end in readSection(), which filters the tables and stores what it finds. The
 * supports...() methods look only at the stored values, so they also answer for a file that
 * isValid() rejects.
 */
#include "DBInterfaces/DBMapper/DBMapper.h"

#include "AppWin/AppWin.h"
#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <cstring>

namespace
{
// One row per key, in the order of the getters' storage.
struct TextEntry
{
    // Compared with the section name passed to readSection(), so it decides which reader fills the
    // row.
    const char* strGroup;
    const char* strKey;
    const char* strDefault;
};
// The default serves twice: as the starting value in the constructor and as the fallback for a key
// that is absent from the file.
struct IntEntry
{
    const char* strGroup;
    const char* strKey;
    int iDefault;
};
// Used for lists and delimiters, which have no default column: an absent list stays empty and an
// absent delimiter is a backslash.
struct NameEntry
{
    const char* strGroup;
    const char* strKey;
};
struct SwitchEntry
{
    const char* strGroup;
    const char* strKey;
    bool bDefault;
};

// The # operator turns the table's tokens into the strings looked up in the file: a row for
// NoteUnit and Country starts with "NoteUnit", "Country". The header builds the getter names from
// the same tokens, so renaming a key in the table changes both the getter and the key expected in
// mapping files.
#define QM_ROW3(G, K, D) {#G, #K, D},
#define QM_ROW2(G, K) {#G, #K},
// The position in each array must equal the enum value in DBMapper.h. Both expand the top-level
// rows first and the grouped rows after them; swapping the two here would compile and hand values
// to the wrong getters.
const TextEntry aTextEntries[] = {QM_MAPPER_TEXTS(QM_ROW3) QM_MAPPER_GROUP_TEXTS(QM_ROW3)};
const IntEntry aIntEntries[] = {QM_MAPPER_INTS(QM_ROW3) QM_MAPPER_GROUP_INTS(QM_ROW3)};
const NameEntry aListEntries[] = {QM_MAPPER_LISTS(QM_ROW2) QM_MAPPER_GROUP_LISTS(QM_ROW2)};
const NameEntry aDelimiterEntries[] = {QM_MAPPER_DELIMITERS(QM_ROW2)};
const SwitchEntry aSwitchEntries[] = {QM_MAPPER_SWITCHES(QM_ROW3)};
#undef QM_ROW3
#undef QM_ROW2

// These names are compared with the strings generated from the key table, so they must match its
// spelling exactly, including case.
const char* const GROUP_GENERAL = "General";
const char* const KEY_OPEN_VIEW = "OpenView";
const char* const KEY_VIEW_PERSONS = "ViewPersons";
[[maybe_unused]] const char* const KEY_PERSONS_SORTED = "PersonsAreSortedByLastName";

// Set for tests; empty: the program's own directory.
QString strMappingFileDirectoryOverride;

// A version older than this is deprecated.
const QDate aFirstCurrentVersion(2013, 10, 15);

// Decides whether a table row belongs to the current read. A null strOnlyKey or strSkipKey
// switches that filter off; the group must match in any case.
bool isSelected(const char* strEntryGroup, const char* strEntryKey, const char* strGroup, const char* strOnlyKey,
                const char* strSkipKey)
{
    if (std::strcmp(strEntryGroup, strGroup) != 0)
        return false;
    if (strOnlyKey && std::strcmp(strEntryKey, strOnlyKey) != 0)
        return false;
    if (strSkipKey && std::strcmp(strEntryKey, strSkipKey) == 0)
        return false;
    return true;
}

// Keeps the order of the remaining entries: {"A", "", "B"} becomes {"A", "B"}, and a list of empty
// texts becomes an empty list, which the supports...() methods take as not set.
QStringList withoutEmptyEntries(const QStringList& strList)
{
    QStringList strListResult;
    strListResult.reserve(strList.count());
    for (const QString& str : strList)
        if (!str.isEmpty())
            strListResult.append(str);
    return strListResult;
}
} // namespace

DBMapper::DBMapper(const QString& strFileNameGiven)
    : QObject(nullptr), aSettings(strFileNameGiven, QSettings::IniFormat)
{
    // Every value starts at its key's default, so that a refused or
    // unreadable file still answers with defaults.
    for (int i = 0; i < MAPPER_TEXT_COUNT; ++i)
        astrTexts[i] = QString::fromLatin1(aTextEntries[i].strDefault);
    for (int i = 0; i < MAPPER_INT_COUNT; ++i)
        aiInts[i] = aIntEntries[i].iDefault;
    // The same fallback as in readSection(), so an unread delimiter and an empty one give the same
    // character.
    for (int i = 0; i < MAPPER_DELIMITER_COUNT; ++i)
        acDelimiters[i] = QLatin1Char('\\');
    for (int i = 0; i < MAPPER_SWITCH_COUNT; ++i)
        abSwitches[i] = aSwitchEntries[i].bDefault;

    QM_GUARD_BEGIN
    // The file-level checks do not stop the construction: a missing file
    // reads as empty (so it is deprecated too) and stays invalid.
    if (strFileNameGiven.isEmpty())
    {
        QM_LOG_ERROR("strFileName is empty");
        bValid = false;
    }
    const QFileInfo aInfo(strFileNameGiven);
    if (strFileNameGiven.isEmpty() || !aInfo.exists())
    {
        QM_LOG_ERROR("strFileName does not exist");
        bValid = false;
    }
    // A missing file gets here as well and is logged a second time; an existing file of zero bytes
    // is caught only here.
    if (!aInfo.exists() || aInfo.size() == 0)
    {
        QM_LOG_ERROR("File is empty. Size is 0");
        bValid = false;
    }
    else
    {
        // Adding 1023 before the division rounds up to whole KB: 1 byte and 1024 bytes both show
        // as 1, 1025 bytes as 2.
        QM_LOG_DEBUG(QStringLiteral("Mapping file file '%1' size: %L2 KB")
                         .arg(strFileNameGiven, QLocale().toString((aInfo.size() + 1023) / 1024)));
    }
    // Stored before the question below, so getFileName() also names a file that the user refused.
    strFileName = strFileNameGiven;

    // A refusal leaves before the readers run, so the getters keep the defaults and the lists stay
    // empty.
    if (!askWhetherDeprecatedFileIsUsed())
    {
        bValid = false;
        return;
    }

    // Every reader runs, also after one has failed.
    bool bRead = readGeneral();
    // The call stands to the left of && on purpose: with bRead first, an earlier failure would
    // short-circuit and skip this reader.
    bRead = readTagging() && bRead;
    bRead = readStandIns() && bRead;
    bRead = readOpenViews() && bRead;
    bRead = readNoteItem() && bRead;
    bRead = readNotePerson() && bRead;
    bRead = readNoteRessource() && bRead;
    bRead = readNoteDepartment() && bRead;
    bRead = readNoteWorkgroup() && bRead;
    bRead = readNoteRole() && bRead;
    bRead = readNoteServer() && bRead;
    // A file the settings parser could not read as INI is no mapping either.
    if (aSettings.status() != QSettings::NoError)
        bRead = false;
    // Values already stored are kept; only the validity is withdrawn.
    if (!bRead)
    {
        bValid = false;
        QM_LOG_ERROR("The mapping file could not properly be read.");
    }
    return;
    QM_GUARD_END_VOID
}

DBMapper::~DBMapper() = default;

// Works on the text without dashes, so "2013-10-15" and "20131015" are equal. That date itself is
// still current, while "2013-10-14" is deprecated. A short form such as "2013-1-5" shrinks to
// "201315", which is no valid date, and counts as deprecated.
bool DBMapper::isVersionDeprecated(const QString& strVersion)
{
    if (strVersion.isEmpty())
        return true;
    QString strDate = strVersion;
    strDate.remove(QLatin1Char('-'));
    const QDate aDate = QDate::fromString(strDate, QStringLiteral("yyyyMMdd"));
    if (!aDate.isValid())
        return true;
    return aDate < aFirstCurrentVersion;
}

// Returns true without asking when the version is current. Otherwise only an explicit Yes
// continues, and No is the preselected button. The version is read straight from the settings
// because this runs before the section readers.
bool DBMapper::askWhetherDeprecatedFileIsUsed()
{
    const QString strVersion = aSettings.value(QStringLiteral("Version")).toString();
    if (!isVersionDeprecated(strVersion))
        return true;
    AppWin::endWait();
    const QMessageBox::StandardButton eAnswer = Prompter::question(
        pAppWin, tr("Mapping File Deprecated"),
        tr("The mapping file you are using is deprecated and should not be used with this version of the "
           "%1.\n\nWould you like to load the database nevertheless?")
            .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return eAnswer == QMessageBox::Yes;
}

// Makes one pass over each key table and stores the selected rows at their own index. Lists must
// come before switches, because one switch depends on the person views. Missing keys are no
// failure; they leave the default or an empty list.
bool DBMapper::readSection(const char* strGroup, const char* strOnlyKey, const char* strSkipKey)
{
    QM_GUARD_BEGIN
    // Keys outside any section are the toolkit's [General]: read at the top.
    const bool bTopLevel = std::strcmp(strGroup, GROUP_GENERAL) == 0;
    // QSettings presents the keys of [General] without a prefix, so beginGroup("General") would
    // look in a different place and find none of them.
    if (!bTopLevel)
        aSettings.beginGroup(QString::fromLatin1(strGroup));

    for (int i = 0; i < MAPPER_LIST_COUNT; ++i)
    {
        const NameEntry& rEntry = aListEntries[i];
        if (!isSelected(rEntry.strGroup, rEntry.strKey, strGroup, strOnlyKey, strSkipKey))
            continue;
        const QString strKey = QString::fromLatin1(rEntry.strKey);
        // Without this test an absent key would still be processed; skipping it leaves the list
        // empty as constructed.
        if (!aSettings.contains(strKey))
            continue;
        const QStringList strList = aSettings.value(strKey).toStringList();
        // ViewPersons keeps its empty entries; the other view lists lose them.
        const bool bCleaned = bTopLevel && strKey.startsWith(QLatin1String("View")) && strKey != QLatin1String(KEY_VIEW_PERSONS);
        astrListLists[i] = bCleaned ? withoutEmptyEntries(strList) : strList;
    }
    for (int i = 0; i < MAPPER_TEXT_COUNT; ++i)
    {
        const TextEntry& rEntry = aTextEntries[i];
        if (isSelected(rEntry.strGroup, rEntry.strKey, strGroup, strOnlyKey, strSkipKey))
            astrTexts[i] = aSettings.value(QString::fromLatin1(rEntry.strKey), QString::fromLatin1(rEntry.strDefault)).toString();
    }
    for (int i = 0; i < MAPPER_INT_COUNT; ++i)
    {
        const IntEntry& rEntry = aIntEntries[i];
        // The default stands in only for an absent key. A text that is no number converts to 0.
        if (isSelected(rEntry.strGroup, rEntry.strKey, strGroup, strOnlyKey, strSkipKey))
            aiInts[i] = aSettings.value(QString::fromLatin1(rEntry.strKey), rEntry.iDefault).toInt();
    }
    for (int i = 0; i < MAPPER_DELIMITER_COUNT; ++i)
    {
        const NameEntry& rEntry = aDelimiterEntries[i];
        if (!isSelected(rEntry.strGroup, rEntry.strKey, strGroup, strOnlyKey, strSkipKey))
            continue;
        const QString strText = aSettings.value(QString::fromLatin1(rEntry.strKey)).toString();
        // Only the first character counts, so "/x" gives '/'.
        acDelimiters[i] = strText.isEmpty() ? QLatin1Char('\\') : strText.at(0);
    }
    // The list loop above has already filled this entry when the top-level keys are read. The
    // sorting switch is taken from the file only if the last person view is named; otherwise it
    // keeps its default.
    const QStringList& strListPersons = astrListLists[MAPPER_LIST_ViewPersons];
    const bool bReadSorting = !strListPersons.isEmpty() && !strListPersons.last().isEmpty();
    for (int i = 0; i < MAPPER_SWITCH_COUNT; ++i)
    {
        const SwitchEntry& rEntry = aSwitchEntries[i];
        if (!isSelected(rEntry.strGroup, rEntry.strKey, strGroup, strOnlyKey, strSkipKey))
            continue;
        if (i == MAPPER_SWITCH_PersonsAreSortedByLastName && !bReadSorting)
            continue;
        // Qt converts an empty text, "0" and "false" to false and other texts to true.
        abSwitches[i] = aSettings.value(QString::fromLatin1(rEntry.strKey), rEntry.bDefault).toBool();
    }

    // Must balance beginGroup(): aSettings is shared by all readers, and a group left open would
    // prefix the keys of the next section.
    if (!bTopLevel)
        aSettings.endGroup();
    return true;
    QM_GUARD_END(false)
}

// Leaves out OpenView, which readOpenViews() fetches in a later step.
bool DBMapper::readGeneral()
{
    return readSection(GROUP_GENERAL, nullptr, KEY_OPEN_VIEW);
}

bool DBMapper::readTagging()
{
    return readSection("Tagging");
}

// The section in the file is called "Surrogation", unlike the method.
bool DBMapper::readStandIns()
{
    return readSection("Surrogation");
}

bool DBMapper::readOpenViews()
{
    return readSection(GROUP_GENERAL, KEY_OPEN_VIEW);
}

bool DBMapper::readNoteItem()
{
    return readSection("NoteItem");
}

bool DBMapper::readNotePerson()
{
    return readSection("NotePerson");
}

// Reads the section "NoteMaterial"; the getters carry that name too.
bool DBMapper::readNoteRessource()
{
    return readSection("NoteMaterial");
}

// Reads the section "NoteUnit", the file's word for departments.
bool DBMapper::readNoteDepartment()
{
    return readSection("NoteUnit");
}

bool DBMapper::readNoteWorkgroup()
{
    return readSection("NoteWorkgroup");
}

bool DBMapper::readNoteRole()
{
    return readSection("NoteRole");
}

bool DBMapper::readNoteServer()
{
    return readSection("NoteServer");
}

// One list whose last entry is not empty is enough. The check of the last entry matters for
// ViewPersons, which keeps empty entries: {"A", ""} does not count. Server and perspective views
// are not considered, so a file naming only those is invalid.
bool DBMapper::isValid() const
{
    QM_GUARD_BEGIN
    if (!bValid || strFileName.isEmpty())
        return false;
    for (const QStringList* pList : {&astrListLists[MAPPER_LIST_ViewPersons], &astrListLists[MAPPER_LIST_ViewUnits],
                                     &astrListLists[MAPPER_LIST_ViewWorkgroups], &astrListLists[MAPPER_LIST_ViewRoles],
                                     &astrListLists[MAPPER_LIST_ViewMaterials], &astrListLists[MAPPER_LIST_ViewAll]})
    {
        if (!pList->isEmpty() && !pList->last().isEmpty())
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

// One of the three names is enough; the caller passes those of a single kind of record.
bool DBMapper::hasPhotoItem(const QString& strPhoto, const QString& strAttachment,
                            const QString& strAttachmentName) const
{
    return !strPhoto.isEmpty() || !strAttachment.isEmpty() || !strAttachmentName.isEmpty();
}

// ViewAll plays no part in these answers: a file that names only that view is valid, yet each of
// these seven returns false.
bool DBMapper::supportsPersons() const { return !getViewPersons().isEmpty(); }
bool DBMapper::supportsDepartments() const { return !getViewUnits().isEmpty(); }
bool DBMapper::supportsWorkgroups() const { return !getViewWorkgroups().isEmpty(); }
bool DBMapper::supportsRoles() const { return !getViewRoles().isEmpty(); }
bool DBMapper::supportsMaterials() const { return !getViewMaterials().isEmpty(); }
bool DBMapper::supportsServers() const { return !getViewServers().isEmpty(); }
bool DBMapper::supportsPerspectives() const { return !getViewPerspectives().isEmpty(); }

// The photo names are texts, so an absent key counts with its default from the key table; a
// non-empty default there would turn the capability on.
bool DBMapper::supportsPersonPhotos() const
{
    return hasPhotoItem(getNotePersonPhoto(), getNotePersonPhotoAttachment(), getNotePersonPhotoAttachmentName());
}
bool DBMapper::supportsDepartmentPhotos() const
{
    return hasPhotoItem(getNoteUnitPhoto(), getNoteUnitPhotoAttachment(), getNoteUnitPhotoAttachmentName());
}
bool DBMapper::supportsWorkgroupPhotos() const
{
    return hasPhotoItem(getNoteWorkgroupPhoto(), getNoteWorkgroupPhotoAttachment(),
                        getNoteWorkgroupPhotoAttachmentName());
}
bool DBMapper::supportsRolePhotos() const
{
    return hasPhotoItem(getNoteRolePhoto(), getNoteRolePhotoAttachment(), getNoteRolePhotoAttachmentName());
}
bool DBMapper::supportsMaterialPhotos() const
{
    return hasPhotoItem(getNoteMaterialPhoto(), getNoteMaterialPhotoAttachment(),
                        getNoteMaterialPhotoAttachmentName());
}
bool DBMapper::supportsServerPhotos() const
{
    return hasPhotoItem(getNoteServerPhoto(), getNoteServerPhotoAttachment(), getNoteServerPhotoAttachmentName());
}

// From here on a capability means that a name is configured for the field. The database itself is
// not consulted.
bool DBMapper::supportsPersonKeywords() const { return !getNotePersonKeywords().isEmpty(); }
bool DBMapper::supportsPersonCategories() const { return !getNotePersonCategories().isEmpty(); }
bool DBMapper::supportsDepartmentKeywords() const { return !getNoteUnitKeywords().isEmpty(); }
bool DBMapper::supportsDepartmentCategories() const { return !getNoteUnitCategories().isEmpty(); }
bool DBMapper::supportsWorkgroupKeywords() const { return !getNoteWorkgroupKeywords().isEmpty(); }
bool DBMapper::supportsWorkgroupCategories() const { return !getNoteWorkgroupCategories().isEmpty(); }
bool DBMapper::supportsRoleKeywords() const { return !getNoteRoleKeywords().isEmpty(); }
bool DBMapper::supportsRoleCategories() const { return !getNoteRoleCategories().isEmpty(); }
bool DBMapper::supportsMaterialKeywords() const { return !getNoteMaterialKeywords().isEmpty(); }
bool DBMapper::supportsMaterialCategories() const { return !getNoteMaterialCategories().isEmpty(); }
bool DBMapper::supportsServerKeywords() const { return !getNoteServerKeywords().isEmpty(); }
bool DBMapper::supportsServerCategories() const { return !getNoteServerCategories().isEmpty(); }
bool DBMapper::supportsPersonManagers() const { return !getNotePersonManager().isEmpty(); }
bool DBMapper::supportsLanguages() const { return !getNotePersonLanguage().isEmpty(); }
bool DBMapper::supportsPersonCountries() const { return !getNotePersonCountry().isEmpty(); }
bool DBMapper::supportsDepartmentCountries() const { return !getNoteUnitCountry().isEmpty(); }

// Two empty lists would compare equal, so the first test keeps a file without person views from
// reporting a shared table.
bool DBMapper::doPersonsAndDepartmentsShareOneTable() const
{
    QM_GUARD_BEGIN
    const QStringList& strListPersons = astrListLists[MAPPER_LIST_ViewPersons];
    return !strListPersons.isEmpty() && strListPersons == astrListLists[MAPPER_LIST_ViewUnits];
    QM_GUARD_END(false)
}

// The override wins whenever it is set. An empty program directory yields an empty result, since
// appending to it would produce "/Filters" at the file system root.
QString DBMapper::getMappingFileDirectory()
{
    if (!strMappingFileDirectoryOverride.isEmpty())
        return strMappingFileDirectoryOverride;
    const QString strAppDir = QCoreApplication::applicationDirPath();
    if (strAppDir.isEmpty())
        return QString();
    return strAppDir + QStringLiteral("/Filters");
}

// Applies to the whole process and to later calls of getMappingFileDirectory(); mappers already
// constructed keep their file name and values.
void DBMapper::setMappingFileDirectory(const QString& strDirectory)
{
    strMappingFileDirectoryOverride = strDirectory;
}
