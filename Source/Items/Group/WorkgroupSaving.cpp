// Writes a workgroup into its record: a new one on an XML database (the file
// is rewritten as a whole) or with bAsNew, else its own Notes document.
// Placeholders made for missing parents are never written.

#include "Items/Group/Workgroup.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QUuid>

#include <memory>

namespace
{
// Field ids of the workgroup record.
enum WORKGROUP_FIELD
{
    WF_TYPE = 1,
    WF_NAME = 2,
    WF_OLD_PARENTS = 3,
    WF_SUB_WORKGROUPS = 4,
    WF_COMMENTS = 5,
    WF_STAND_INS_ENABLED = 6,
    WF_STAND_INS = 7,
    WF_MANAGER = 8,
    WF_MEMBERS = 9,
    WF_BKD_COLOR = 10,
    WF_FONT_COLOR = 11,
    WF_ANIMATED = 12,
    // 13 is left out. Each value is written out, so the gap does not shift the ids after it.
    WF_POS_X = 14,
    WF_POS_Y = 15,
    WF_AUTHOR = 16,
    WF_STAND_IN_GROUPS = 17,
    WF_ID = 18,
    WF_MEMBER_LOGINS = 19,
    WF_MANAGER_LOGIN = 20,
    WF_SAVE_FLAG = 21,
    WF_PATHS = 22,
    WF_PICTURE = 23,
    WF_ATTACHMENT = 24,
    WF_ATTACHMENT_NAME = 25,
    WF_URL = 26,
    WF_EMAIL = 27,
    WF_GROUP_TYPE = 28,
    WF_DESCRIPTION = 29,
    WF_CATEGORIES = 30,
    WF_KEYWORDS = 31,
    WF_ICON = 32,
    IF_NOTE_ID = 9002,
    IF_UNID = 9003,
    IF_HAS_PHOTO = 9004,
    IF_ADMIN = 9005,
    IF_AUTHORS = 9006,
    IF_READERS = 9007,
    IF_SERVER = 9008,
    IF_SOURCE_DB = 10000
};

// In Notes terms the canonical form is CN=Name/O=Org and the abbreviated one Name/Org. Every name
// goes through one of the two conversions, so a list does not end up with mixed forms.
QString storedName(const QString& strName, bool bAbbreviated)
{
    return bAbbreviated ? Functions::abbreviateHierName(strName) : Functions::canonicalizeHierName(strName);
}
} // namespace

// Works in three steps: get a record (opened or newly created), fill its fields, store it. Only
// after the store succeeds are the IDs taken over and the marks cleared, so a failure on the way
// leaves the workgroup due for saving. A placeholder returns true without writing, so that it does
// not look like a failed save.
bool Workgroup::save(bool bSubWorkgroupsAsMembers, DBDatabase* pDBDatabase, DBTable* pDBTable, bool bAllNames,
                     const QString& strAuthor, const QString& strSourceDB, bool bAsNew)
{
    QM_GUARD_BEGIN
    if (bPresentationOnly)
        return true;
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    DBMapper* pDBMapper = pOrgaDB ? pOrgaDB->getDBMapper() : nullptr;
    const bool bXML = pDBDatabase->getInterfaceType() == INTF_XML;
    const bool bNotes = pDBDatabase->isLotusNotesDatabase();

    // ---- the record ----
    std::unique_ptr<DataSet> pRecord;
    bool bIsNewRecord = false;
    // A note ID of -1 means that no document is stored yet. A workgroup with note ID 2314 is
    // opened again on a Notes database, but gets a new record on XML or with bAsNew.
    if (bXML || bAsNew || getNoteID() == -1)
    {
        if ((bXML || bAsNew) && !pDBTable)
        {
            QM_LOG_ERROR(QStringLiteral("For INTF_XML, the pDBTable must not be NULL"));
            return false;
        }
        bIsNewRecord = true;
    }
    else
    {
        pRecord.reset(pDBDatabase->openNoteByNoteID(getNoteID(), DATA_SET_WORKGROUP));
        // A document that cannot be opened ends the save. Creating a new one instead would leave
        // two documents for one workgroup.
        if (!pRecord)
            return false;
        // A data set that reports itself as new holds nothing stored. It is replaced by a created
        // one and counted as new, so that comments and photo are written too.
        if (pRecord->isNew())
        {
            pRecord.reset();
            bIsNewRecord = true;
        }
    }
    if (bIsNewRecord)
        pRecord.reset(pDBDatabase->createDataSet(pDBTable, DATA_SET_WORKGROUP, QString()));
    if (!pRecord)
        return false;

    // ---- the fields ----
    pRecord->saveTextField(WF_ID, getId());
    // Outside Notes the database assigns no identifiers, so both are stored as ordinary fields. An
    // existing UNID is kept, which keeps the workgroup's identity the same from save to save.
    if (!bNotes)
    {
        pRecord->saveNumberFieldInt(IF_NOTE_ID, getNoteID(), -1);
        if (getUNID().isEmpty())
            // A random ID, as for persons: the name and a time stamp to the
            // second gave two items of one name saved together the same ID.
            setUNID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        pRecord->saveTextField(IF_UNID, getUNID());
    }
    QString strUser = pDBDatabase->getDBInterface() ? pDBDatabase->getDBInterface()->getUserName(true) : QString();
    if (strUser.isEmpty())
        strUser = QStringLiteral("*");
    pRecord->saveNameIntoNameField(IF_ADMIN, QStringLiteral("[Admin]"));
    pRecord->saveNameIntoNameField(IF_AUTHORS, strUser);
    pRecord->saveNameIntoNameField(IF_READERS, QStringLiteral("*"));
    pRecord->saveNameIntoNameField(IF_SERVER, QStringLiteral("[Server]"));

    if (bAllNames)
        pRecord->saveTextList(WF_NAME, QStringLiteral("Name"), getAllNames(), true);
    else
        pRecord->saveTextField(WF_NAME, getName(false, false, false));
    // An opened record still holds its comments, so they are written again only after a change. A
    // new record starts without them and needs them in any case.
    if (bIsNewRecord || isCommentsChanged())
    {
        if (isCommentsRichText())
            pRecord->saveRichTextField(WF_COMMENTS, getComments());
        else
            pRecord->saveTextField(WF_COMMENTS, getComments());
    }
    pRecord->saveTextField(WF_DESCRIPTION, getDescription());
    pRecord->saveTextField(WF_TYPE, QStringLiteral("Workgroup"));
    // Type 0 is written as nothing: readers take a missing type as 0.
    pRecord->saveTextField(WF_GROUP_TYPE, iWorkgroupType == 0 ? QString() : QString::number(iWorkgroupType));
    if (pOrgaDB && pOrgaDB->supportsWorkgroupKeywords())
        pRecord->saveTextList(WF_KEYWORDS, QStringLiteral("Keyword"), getKeywordsAsStringList(false), false);
    if (pOrgaDB && pOrgaDB->supportsWorkgroupCategories())
        pRecord->saveTextList(WF_CATEGORIES, QStringLiteral("Category"), getCategoriesAsStringList(false), false);

    const QStringList strListSubWorkgroups = getSubWorkgroupsAsStringList(false);
    // The hierarchy is always written from the child's side, as the paths below. The list of
    // sub-workgroups is filled only if the mapper says that the hierarchy is known that way;
    // otherwise an empty list is passed.
    pRecord->saveTextList(WF_SUB_WORKGROUPS, QStringLiteral("SubWorkgroup"),
                          (pDBMapper && pDBMapper->isOnlySubWGsAreKnownPerWG()) ? strListSubWorkgroups
                                                                                 : QStringList(),
                          true);
    if (!pDBMapper)
        pRecord->deleteField(WF_OLD_PARENTS);
    pRecord->saveTextList(WF_PATHS, QStringLiteral("ParentWorkgroup"), getWorkgroupPathsStringList(QList<Item*>()),
                          true);

    // The mapping-file switches decide the stored form of names as the
    // stored files expect it: a set canonical switch gives the abbreviated form.
    QString strManager = getManagerName();
    if (!strManager.isEmpty())
        strManager = storedName(strManager, !pDBMapper || pDBMapper->isSaveWorkgroupMembersInCanonicalFormat());
    pRecord->saveTextField(WF_MANAGER, strManager);
    pRecord->saveTextField(WF_MANAGER_LOGIN, getManagerLogin());

    QStringList strListMembers = aMembers.getMembersAsStringList(false, false, false);
    // Sub-workgroups can be listed among the members. Members B, A and sub-workgroup A become A,
    // A, B by sorting and then A, B. The duplicate check is case-sensitive although the sorting is
    // not, so "Ops" and "ops" both stay.
    if (bSubWorkgroupsAsMembers)
    {
        strListMembers.append(strListSubWorkgroups);
        strListMembers.sort(Qt::CaseInsensitive);
        strListMembers.removeDuplicates();
    }
    const bool bAbbreviateMembers = !pDBMapper || pDBMapper->isSaveDepartmentMembersInCanonicalFormat();
    for (QString& rName : strListMembers)
        rName = storedName(rName, bAbbreviateMembers);
    if (pDBMapper)
        pRecord->saveTextList(WF_MEMBERS, QStringLiteral("Member"), strListMembers, true);
    else
        pRecord->saveNamesIntoNameField(WF_MEMBERS, QStringLiteral("Member"), strListMembers);
    pRecord->saveTextList(WF_MEMBER_LOGINS, QStringLiteral("Member"), aMembers.getMemberLogins(false), true);

    const StandIns& rStandIns = getStandIns();
    if (pDBMapper)
    {
        // With a mapper the switch is stored as the mapper's own text for on or off, without one
        // as a plain boolean.
        pRecord->saveTextField(WF_STAND_INS_ENABLED, rStandIns.isEnabled() ? pDBMapper->getSurrogationEnabledValue()
                                                                           : pDBMapper->getSurrogationDisabledValue());
        if (pDBMapper->isSurrogatesAreSplit())
        {
            pRecord->saveTextList(WF_STAND_INS, QStringLiteral("StandIn"), rStandIns.getPersonsAndMaterials(), true);
            pRecord->saveTextList(WF_STAND_IN_GROUPS, QStringLiteral("Group"), rStandIns.getGroups(), true);
        }
        else
            pRecord->saveTextList(WF_STAND_INS, QStringLiteral("StandIn"), rStandIns.getAllStandIns(), true);
    }
    else
    {
        pRecord->saveNumberFieldBool(WF_STAND_INS_ENABLED, rStandIns.isEnabled(), true);
        pRecord->saveNamesIntoNameField(WF_STAND_INS, QStringLiteral("StandIn"), rStandIns.getAllStandIns());
    }

    // The default colours, white here and black for the font, are stored as empty text. QColor
    // compares alpha as well, so a half-transparent white is still written out.
    pRecord->saveTextField(WF_BKD_COLOR,
                           getBkdColor() != QColor(Qt::white) ? Functions::getColorAsString(getBkdColor(), ';')
                                                              : QString());
    pRecord->saveTextField(WF_FONT_COLOR,
                           getFontColor() != QColor(Qt::black) ? Functions::getColorAsString(getFontColor(), ';')
                                                               : QString());
    const QPoint aStoredPosition = getPosition();
    pRecord->saveNumberFieldInt(WF_POS_X, aStoredPosition.x(), 0);
    pRecord->saveNumberFieldInt(WF_POS_Y, aStoredPosition.y(), 0);
    pRecord->saveNumberFieldBool(WF_ANIMATED, bAnimated, true);
    pRecord->saveTextField(WF_AUTHOR, strAuthor);
    pRecord->saveTextField(IF_SOURCE_DB, strSourceDB);
    if (bNotes)
        pRecord->saveNumberFieldInt(WF_SAVE_FLAG, 1);
    pRecord->saveTextField(WF_URL, getURL());
    pRecord->saveTextField(WF_EMAIL, getEMailAddress());
    // -1 means that no icon was chosen. The default then comes from the mapper or the record, and
    // 0 is used if that is -1 too. Only the local value changes; the workgroup itself keeps -1.
    int iIcon = getIcon();
    if (iIcon == -1)
        iIcon = pDBMapper ? pDBMapper->getNoteWorkgroupIconValue() : pRecord->getDefaultFieldValueInt(WF_ICON, 0);
    if (iIcon == -1)
        iIcon = 0;
    pRecord->saveNumberFieldInt(WF_ICON, iIcon, 0);

    // An opened record already has the photo, so it is written only if it is new. A new record
    // gets it even when it was loaded long ago.
    if (pOrgaDB && pOrgaDB->supportsWorkgroupPhotos() && (isNewPhoto() || bIsNewRecord))
    {
        QString strNewAttachmentName = getOriginalPhotoAttachmentName();
        if (strNewAttachmentName.isEmpty())
            strNewAttachmentName = computePhotoFileName();
        // savePixmap stands first in the condition so that it also runs with bAsNew. Just the name
        // is then not taken over, because it belongs to the other record and the workgroup must
        // still find its own attachment.
        if (pRecord->savePixmap(WF_PICTURE, WF_ATTACHMENT, WF_ATTACHMENT_NAME, getOriginalPhotoAttachmentName(),
                                strNewAttachmentName, getPhoto(false, false, false)) &&
            !bAsNew)
            setOriginalPhotoAttachmentName(pRecord->getPhotoAttachmentName());
        pRecord->saveNumberFieldBool(IF_HAS_PHOTO, hasPhoto());
    }

    // ---- store ----
    // A record that could not be stored keeps the marks, also on an XML
    // database, so that the next save writes the workgroup again.
    if (!pRecord->save())
    {
        if (!bXML)
            Prompter::warning(nullptr, tr("Saving Workgroup..."),
                              tr("An error occured while saving the workgroup '%1'.\nPlease make sure that you have "
                                 "appropriate rights to save this workgroup.")
                                  .arg(getName(false, false, false)));
        return false;
    }
    // A record without an ID must not overwrite one that the workgroup already has.
    if (pRecord->getNoteID() != -1)
        setNoteID(pRecord->getNoteID());
    // Notes assigns the universal ID itself, so it can be read only from the stored document.
    if (bNotes)
        setUNID(pRecord->getDocumentUniversalID());
    // A save with bAsNew leaves the marks alone: the workgroup's own record has not been written
    // by it. The call goes straight to DirtyMarker and so also works while the database loads,
    // when Item::resetDirty would do nothing.
    if (!bAsNew)
    {
        DirtyMarker::resetDirty();
        resetNew();
    }
    return true;
    QM_GUARD_END(false)
}
