// Writes a role into its record: a new one on an XML database (the file is
// rewritten as a whole), else the role's own Notes document.

#include "Items/Group/Role.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QBrush>
#include <QUuid>

#include <memory>

namespace
{
// Field ids of the role record.
enum ROLE_FIELD
{
    // These numbers are what the data set's save calls receive to pick a field, so renumbering an
    // entry redirects its value to another field. The gap at 9 keeps 10 and above in place.
    RF_TYPE = 1,
    RF_NAME_AND_PARAMETER = 2,
    RF_NAME = 3,
    RF_PARAMETER = 4,
    RF_COMMENTS = 5,
    RF_STAND_INS_ENABLED = 6,
    RF_STAND_INS = 7,
    RF_HOLDERS = 8,
    RF_AUTHOR = 10,
    RF_STAND_IN_GROUPS = 11,
    RF_ID = 12,
    RF_HOLDER_LOGINS = 13,
    RF_SAVE_FLAG = 14,
    RF_BKD_COLOR = 15,
    RF_FONT_COLOR = 16,
    RF_PICTURE = 17,
    RF_ATTACHMENT = 18,
    RF_ATTACHMENT_NAME = 19,
    RF_DESCRIPTION = 20,
    RF_CATEGORIES = 21,
    RF_KEYWORDS = 22,
    RF_ICON = 23,
    IF_NOTE_ID = 9002,
    IF_UNID = 9003,
    IF_HAS_PHOTO = 9004,
    IF_ADMIN = 9005,
    IF_AUTHORS = 9006,
    IF_READERS = 9007,
    IF_SERVER = 9008,
    IF_SOURCE_DB = 10000
};
} // namespace

// Success is reported as true only after the record itself has been stored. A forced new record
// (bNewRecord) ignores an existing note ID and leaves the role's dirty and new marks as they are,
// though the note ID of the stored record is still taken over.
bool Role::save(DBDatabase* pDBDatabase, DBTable* pDBTable, const QString& strAuthor, const QString& strSourceDB,
                bool bNewRecord)
{
    QM_GUARD_BEGIN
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
    // A note ID of -1 means the role has no document yet. On XML even a role with a note ID, say
    // 42, gets a fresh data set, so the code below must write it completely.
    if (bXML || bNewRecord || getNoteID() == -1)
    {
        // The table is required for XML and for a forced new record. A role that merely lacks a
        // note ID goes on to createDataSet with the table it was given, null included.
        if ((bXML || bNewRecord) && !pDBTable)
        {
            QM_LOG_ERROR(QStringLiteral("For INTF_XML, the pDBTable must not be NULL"));
            return false;
        }
        pRecord.reset(pDBDatabase->createDataSet(pDBTable, DATA_SET_ROLE, QString()));
        bIsNewRecord = true;
    }
    else
    {
        pRecord.reset(pDBDatabase->openNoteByNoteID(getNoteID(), DATA_SET_ROLE));
        if (pRecord && pRecord->isNew())
        {
            // The document is gone: write a new one.
            pRecord.reset(pDBDatabase->createDataSet(pDBTable, DATA_SET_ROLE, QString()));
            // Counts as new from here on, so that comments and photo are written too; the new
            // document holds nothing of them yet, even if the role's own change flags are unset.
            bIsNewRecord = true;
        }
    }
    if (!pRecord)
        return false;

    // ---- the fields ----
    pRecord->saveTextField(RF_ID, getId());
    // Outside Notes both IDs are ordinary fields. The UNID is created once and kept by the role,
    // so later saves write the same one; on Notes it is read from the document after storing.
    if (!bNotes)
    {
        pRecord->saveNumberFieldInt(IF_NOTE_ID, getNoteID(), -1);
        if (getUNID().isEmpty())
            // A random ID, as for persons: the name and a time stamp to the
            // second gave two items of one name saved together the same ID.
            setUNID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        pRecord->saveTextField(IF_UNID, getUNID());
    }
    // Without an interface or a user name the authors field gets "*" instead of an empty name.
    QString strUser = pDBDatabase->getDBInterface() ? pDBDatabase->getDBInterface()->getUserName(true) : QString();
    if (strUser.isEmpty())
        strUser = QStringLiteral("*");
    pRecord->saveNameIntoNameField(IF_ADMIN, QStringLiteral("[Admin]"));
    pRecord->saveNameIntoNameField(IF_AUTHORS, strUser);
    pRecord->saveNameIntoNameField(IF_READERS, QStringLiteral("*"));
    pRecord->saveNameIntoNameField(IF_SERVER, QStringLiteral("[Server]"));

    pRecord->saveTextField(RF_NAME_AND_PARAMETER, getNameAndParameter());
    pRecord->saveTextField(RF_NAME, getName(false, false, false));
    pRecord->saveTextField(RF_PARAMETER, strParameter);
    // An existing document keeps its stored comments when they were not changed. On XML
    // bIsNewRecord is true throughout, so there they are written each time.
    if (bIsNewRecord || isCommentsChanged())
    {
        if (isCommentsRichText())
            pRecord->saveRichTextField(RF_COMMENTS, getComments());
        else
            pRecord->saveTextField(RF_COMMENTS, getComments());
    }
    pRecord->saveTextField(RF_DESCRIPTION, getDescription());
    pRecord->saveTextField(RF_TYPE, QStringLiteral("Role"));
    if (pOrgaDB && pOrgaDB->supportsRoleKeywords())
        pRecord->saveTextList(RF_KEYWORDS, QStringLiteral("Keyword"), getKeywordsAsStringList(false), false);
    if (pOrgaDB && pOrgaDB->supportsRoleCategories())
        pRecord->saveTextList(RF_CATEGORIES, QStringLiteral("Category"), getCategoriesAsStringList(false), false);

    QStringList strListHolders = aMembers.getMembersAsStringList(true, false, false);
    if (!strListHolders.isEmpty())
    {
        if (!pDBMapper || pDBMapper->isSaveRoleHoldersInCanonicalFormat())
            Functions::abbreviateHierNames(&strListHolders);
        else
            Functions::canonicalizeHierNames(&strListHolders);
        // Duplicates go after the conversion, since two spellings of one holder may become equal
        // only then. The sort ignores case but the removal compares exact text: "anna" and "Anna"
        // both stay.
        strListHolders.sort(Qt::CaseInsensitive);
        strListHolders.removeDuplicates();
    }
    // Written outside the check for an empty list, so that a role which lost its last holder does
    // not skip the field.
    pRecord->saveTextList(RF_HOLDERS, QStringLiteral("Holder"), strListHolders, true);
    // Read from the members anew, not from the sorted names, so the entries of the two lists need
    // not match by position.
    pRecord->saveTextList(RF_HOLDER_LOGINS, QStringLiteral("Holder"), aMembers.getMemberLogins(false), false);

    const StandIns& rStandIns = getStandIns();
    if (pDBMapper)
    {
        // The mapper supplies the texts for on and off; without a mapper the same field takes a
        // boolean.
        pRecord->saveTextField(RF_STAND_INS_ENABLED, rStandIns.isEnabled() ? pDBMapper->getSurrogationEnabledValue()
                                                                           : pDBMapper->getSurrogationDisabledValue());
        if (pDBMapper->isSurrogatesAreSplit())
        {
            pRecord->saveTextList(RF_STAND_INS, QStringLiteral("StandIn"), rStandIns.getPersonsAndMaterials(), true);
            pRecord->saveTextList(RF_STAND_IN_GROUPS, QStringLiteral("Group"), rStandIns.getGroups(), true);
        }
        else
            pRecord->saveTextList(RF_STAND_INS, QStringLiteral("StandIn"), rStandIns.getAllStandIns(), true);
    }
    else
    {
        pRecord->saveNamesIntoNameField(RF_STAND_INS, QStringLiteral("StandIn"), rStandIns.getAllStandIns());
        pRecord->saveNumberFieldBool(RF_STAND_INS_ENABLED, rStandIns.isEnabled(), true);
    }
    pRecord->saveTextField(RF_AUTHOR, strAuthor);
    pRecord->saveTextField(IF_SOURCE_DB, strSourceDB);
    if (bNotes)
        pRecord->saveNumberFieldInt(RF_SAVE_FLAG, 1);
    // Gray stands for no colour of its own and is written as an empty text, as black is for the
    // font. A gray chosen on purpose therefore looks the same in the record.
    pRecord->saveTextField(RF_BKD_COLOR, getBkdColor() != QColor(Qt::gray)
                                             ? Functions::getBrushAsString(QBrush(getBkdColor()))
                                             : QString());
    pRecord->saveTextField(RF_FONT_COLOR,
                           getFontColor() != QColor(Qt::black) ? Functions::getColorAsString(getFontColor(), ';')
                                                               : QString());
    // An icon of -1 means none was chosen: the mapper's role icon or the field's default steps in,
    // and 0 if that is -1 as well. The role itself keeps its -1.
    int iIcon = getIcon();
    if (iIcon == -1)
        iIcon = pDBMapper ? pDBMapper->getNoteRoleIconValue() : pRecord->getDefaultFieldValueInt(RF_ICON, 0);
    if (iIcon == -1)
        iIcon = 0;
    pRecord->saveNumberFieldInt(RF_ICON, iIcon, 0);

    // Photos are written only when changed or when the record is new, so an ordinary save leaves
    // the stored attachment alone.
    if (pOrgaDB && pOrgaDB->supportsRolePhotos() && (isNewPhoto() || bIsNewRecord))
    {
        QString strNewAttachmentName = getOriginalPhotoAttachmentName();
        if (strNewAttachmentName.isEmpty())
            strNewAttachmentName = computePhotoFileName();
        // Both names are passed, the one stored so far and the one to use. After success the name
        // is read back from the data set, so the next save starts from what was really used.
        if (pRecord->savePixmap(RF_PICTURE, RF_ATTACHMENT, RF_ATTACHMENT_NAME, getOriginalPhotoAttachmentName(),
                                strNewAttachmentName, getPhoto(false, false, false)))
            setOriginalPhotoAttachmentName(pRecord->getPhotoAttachmentName());
        pRecord->saveNumberFieldBool(IF_HAS_PHOTO, hasPhoto());
    }

    // ---- store ----
    // A record that could not be stored keeps the role's marks, also on an
    // XML database: resetting them would let the next save skip the role
    // and lose the change.
    if (!pRecord->save())
    {
        if (!bXML)
            Prompter::warning(nullptr, tr("Saving Role..."),
                              tr("An error occured while saving the role '%1'.\nPlease make sure that you have "
                                 "appropriate rights to save this role.")
                                  .arg(getNameAndParameter()));
        return false;
    }
    if (pRecord->getNoteID() != -1)
        setNoteID(pRecord->getNoteID());
    if (bNotes)
        setUNID(pRecord->getDocumentUniversalID());
    // The marks go only now that the record is stored. With bNewRecord they stay, so the role
    // still counts as changed for a later ordinary save.
    if (!bNewRecord)
    {
        DirtyMarker::resetDirty();
        resetNew();
    }
    return true;
    QM_GUARD_END(false)
}
