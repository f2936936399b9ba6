/*
 * Builds server items on top of Material and writes them into database records. The constructors
 * only fill in Material's long argument list and fix the type code. Saving runs in stages: a
 * record is opened, the fields are written one after another into the same DataSet, and finishSave
 * is handed the record and supplies the return value. Categories, keywords and photo depend on
 * what the OrganizationDB supports, comments and photo also on whether they changed.
 */
#include "Items/Server.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

namespace
{
// Server record fields (the mapping file's "NoteServer" keys).
enum SERVER_FIELD
{
    // save addresses the fields by these numbers, so they must agree with the mapping; a changed
    // number would send a value to another field.
    SF_NAME = 1,
    SF_SHORT_NAMES = 2,
    SF_TELEPHONE_NUMBERS = 3,
    SF_LOCATIONS = 4,
    SF_DEPARTMENTS = 5,
    SF_COMMENTS = 6,
    SF_DESCRIPTION = 7,
    SF_URL = 8,
    SF_CATEGORIES = 9,
    SF_KEYWORDS = 10,
    SF_PHOTO = 11,
    SF_PHOTO_ATTACHMENT = 12,
    SF_PHOTO_ATTACHMENT_NAME = 13,
    SF_ICON = 14
};
} // namespace

// For a server known only by name and icon: lists, texts and photo stay empty, the background is
// light gray and the comments count as rich text.
Server::Server(OrganizationDB* pOrgaDB, const QString& strName, int iIcon)
    : Material(pOrgaDB, strName, QStringList(), QString(), QString(), true, QPixmap(), QString(),
               QColor(Qt::lightGray), QString(), QString(), 0.0, iServerTypeCode, QStringList(), QStringList(),
               QList<Tag*>(), QList<Tag*>(), iIcon)
{
}

Server::Server(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames,
               const QString& strDescription, const QString& strComments, bool bCommentsRichText,
               const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QColor& aBkdColor,
               const QString& strURL, const QStringList& strListTelephoneNumbers,
               const QStringList& strListLocations, const QList<Tag*>& aListKeywords,
               const QList<Tag*>& aListCategories, int iIcon)
    : Material(pOrgaDB, strName, strListShortNames, strDescription, strComments, bCommentsRichText, aPhoto,
               strPhotoAttachmentName, aBkdColor, strURL, QString(), 0.0, iServerTypeCode, strListTelephoneNumbers,
               strListLocations, aListKeywords, aListCategories, iIcon)
{
}

Server::~Server() = default;

// The two unnamed strings are there to match the base signature; nothing here reads them.
bool Server::save(DBDatabase* pDBDatabase, DBTable* pDBTable, const QString&, const QString&, bool bSaveAs)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    // The same table check as for materials: a record needs a table to go into.
    DataSet* pDataSet = openRecordForSave(pDBDatabase, pDBTable, DATA_SET_SERVER, bSaveAs,
                                          pDBDatabase->isXMLDatabase() || bSaveAs);
    if (!pDataSet)
        return false;
    // Kept for the steps below: a new record holds no comments or photo yet, so both are due even
    // when the item itself has not changed.
    const bool bNewRecord = pDataSet->isNew();
    DBMapper* pMapper = pDBDatabase->getDBMapper();

    bool bResult = writeIdentity(pDataSet, pDBDatabase);
    // The write stands to the left of "&& bResult", here and below, so that it runs even after an
    // earlier failure: if the name fails, the other fields are still tried and bResult stays
    // false.
    bResult = pDataSet->saveTextField(SF_NAME, getName(false, false, false)) && bResult;
    // Without an OrganizationDB, categories, keywords and photo are left out and the record is
    // saved without them.
    if (pOrgaDB && pOrgaDB->supportsServerCategories())
        bResult = pDataSet->saveTextList(SF_CATEGORIES, QStringLiteral("Category"), getCategoriesAsStringList(false),
                                         false) &&
                  bResult;
    if (pOrgaDB && pOrgaDB->supportsServerKeywords())
        bResult = pDataSet->saveTextList(SF_KEYWORDS, QStringLiteral("Keyword"), getKeywordsAsStringList(false),
                                         false) &&
                  bResult;
    bResult = writeMemberships(pDataSet, SF_DEPARTMENTS, -1, -1, -1) && bResult;
    bResult = writeShortNames(pDataSet, SF_SHORT_NAMES, QStringLiteral("Title")) && bResult;
    if (bNewRecord || isCommentsChanged())
    {
        if (isCommentsRichText())
            bResult = pDataSet->saveRichTextField(SF_COMMENTS, getComments()) && bResult;
        else
            bResult = pDataSet->saveTextField(SF_COMMENTS, getComments()) && bResult;
    }
    bResult = pDataSet->saveTextField(SF_DESCRIPTION, getDescription()) && bResult;
    bResult = pDataSet->saveTextField(SF_URL, getURL()) && bResult;
    bResult = pDataSet->saveTextList(SF_TELEPHONE_NUMBERS, QStringLiteral("Number"), getTelephoneNumbers(), false) &&
              bResult;
    bResult = pDataSet->saveTextList(SF_LOCATIONS, QStringLiteral("Location"), getLocations(), false) && bResult;
    int iIconToSave = getIcon();
    // -1 is replaced before it is stored, first by the mapper's icon or, without a mapper, by the
    // field's default, and then by 0. Icon 5 is stored as 5; icon -1 with a mapper that also
    // answers -1 is stored as 0.
    if (iIconToSave == -1)
        iIconToSave = pMapper ? pMapper->getNoteServerIconValue() : pDataSet->getDefaultFieldValueInt(SF_ICON, 0);
    if (iIconToSave == -1)
        iIconToSave = 0;
    bResult = pDataSet->saveNumberFieldInt(SF_ICON, iIconToSave) && bResult;
    if (pOrgaDB && pOrgaDB->supportsMaterialPhotos() && (isNewPhoto() || bNewRecord))
        bResult = writePhoto(pDataSet, SF_PHOTO, SF_PHOTO_ATTACHMENT, SF_PHOTO_ATTACHMENT_NAME, bSaveAs) && bResult;
    // A failed field is only logged. The record still goes to finishSave, whose answer alone is
    // returned.
    if (!bResult)
        QM_LOG_WARN(QStringLiteral("Not every field was written for: ") + getName(false, false, false));

    return finishSave(pDataSet, pDBDatabase, bSaveAs, tr("Saving..."),
                      tr("An error occured while saving the server '%1'.\nPlease make sure that you have appropriate "
                         "rights to save this server.")
                          .arg(getName(false, false, false)));
    QM_GUARD_END(false)
}
