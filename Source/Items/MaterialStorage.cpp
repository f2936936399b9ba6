// Material resource storage: writing one record of the material table and
// reading its cost rates back.

#include "Items/Material.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QUuid>

namespace
{
// Material record fields (the catalogue's ids).
enum MATERIAL_FIELD
{
    // The numbers are the keys by which a data set is asked for a field, not positions, so they
    // must keep their values; gaps such as 13, 16 and 24 are not to be closed by renumbering.
    MF_TYPE = 1,
    MF_NAME = 2,
    MF_DEPARTMENTS = 3,
    MF_DEPARTMENT_PATHS = 4,
    MF_WORKGROUPS = 5,
    MF_SHORT_NAMES = 6,
    MF_RES_TYPE = 7,
    MF_COMMENTS = 8,
    MF_AUTHOR = 9,
    MF_ID = 10,
    MF_COST_CURRENCY = 11,
    MF_COST_STANDARD_RATE = 12,
    MF_COST_STANDARD_UNIT = 14,
    MF_COST_DUE_DATE = 15,
    MF_COST_OVERTIME_MULTIPLIER = 17,
    MF_COST_OVERTIME_RATE = 18,
    MF_COST_OVERTIME_UNIT = 19,
    MF_COST_PER_ASSIGNMENT = 20,
    MF_COST_CENTER = 21,
    MF_COST_BASE_CALENDAR = 22,
    MF_COST_STANDARD_CODE = 23,
    MF_COST_OVERTIME_CODE = 25,
    MF_SAVE_FLAG = 31,
    MF_BACKGROUND_BRUSH = 32,
    MF_MATERIAL_ID = 33,
    MF_PHOTO = 34,
    MF_PHOTO_ATTACHMENT = 35,
    MF_URL = 36,
    MF_EMAIL = 37,
    MF_PHOTO_ATTACHMENT_NAME = 38,
    MF_CAPACITY = 39,
    MF_MATERIAL_TYPE = 40,
    MF_DESCRIPTION = 41,
    MF_TELEPHONE_NUMBERS = 42,
    MF_LOCATIONS = 43,
    MF_CATEGORIES = 44,
    MF_KEYWORDS = 45,
    MF_ICON = 46,
    MF_WORKGROUP_PATHS = 47
};

// Fields every record kind shares.
enum COMMON_FIELD
{
    // These ids go into the same calls as the material's own, so the two ranges must not overlap.
    CF_NOTE_ID = 9002,
    CF_UNID = 9003,
    CF_HAS_PHOTO = 9004,
    CF_ACCESS_ADMIN = 9005,
    CF_ACCESS_AUTHOR = 9006,
    CF_ACCESS_READER = 9007,
    CF_ACCESS_SERVER = 9008,
    CF_SOURCE_DATABASES = 10000
};

// Unit texts are stored as "/Hour"; older records hold "hour" or "//day".
QString normalizedUnitText(QString strText)
{
    // '//day' loses both slashes, becomes 'Day' and comes out as '/Day'; 'hour' gives '/Hour', and
    // '/Hour' stays as it is.
    while (strText.startsWith(QLatin1Char('/')))
        strText.remove(0, 1);
    // A text that is empty or only slashes ends here as empty; the capital letter below needs at
    // least one character.
    if (strText.isEmpty())
        return strText;
    strText[0] = strText.at(0).toUpper();
    return QLatin1Char('/') + strText;
}
} // namespace

bool Material::setCostRates(CostRates* pCostRates)
{
    QM_GUARD_BEGIN
    if (!pCostRates)
    {
        QM_LOG_NULL(pCostRates);
        return false;
    }
    // aCostRates stays the material's own object; only its values are taken over, and a null
    // source leaves them unchanged.
    return aCostRates.copyValuesFrom(pCostRates);
    QM_GUARD_END(false)
}

DataSet* Material::openRecordForSave(DBDatabase* pDBDatabase, DBTable* pDBTable, DATA_SET_TYPE eDataSetType,
                                     bool bSaveAs, bool bTableRequired)
{
    // The caller owns the returned data set; save hands it to finishSave, which deletes it. Only a
    // Notes material that has a note ID, so not -1, and is not being saved as a copy reopens its
    // record. pDBDatabase must not be null, which save tests beforehand.
    QM_GUARD_BEGIN
    if (pDBDatabase->isLotusNotesDatabase() && !bSaveAs && getNoteID() != -1)
    {
        DataSet* pDataSet = pDBDatabase->openNoteByNoteID(getNoteID(), eDataSetType);
        // A note that cannot be opened fails the save; no second record is created in its place.
        if (!pDataSet)
            return nullptr;
        // A data set marked new is not the stored note, so it is deleted and createDataSet makes
        // the record.
        if (!pDataSet->isNew())
            return pDataSet;
        delete pDataSet;
    }
    else if (bTableRequired && !pDBTable)
    {
        QM_LOG_ERROR("For INTF_XML, the pDBTable must not be NULL");
        return nullptr;
    }
    return pDBDatabase->createDataSet(pDBTable, eDataSetType, QString());
    QM_GUARD_END(nullptr)
}

bool Material::writeIdentity(DataSet* pDataSet, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // A Notes document brings its own universal ID, which finishSave reads back after the write.
    // Other back ends store the ID kept by the material, so it must exist before the field is
    // written.
    if (!pDBDatabase->isLotusNotesDatabase())
    {
        bResult = pDataSet->saveNumberFieldInt(CF_NOTE_ID, getNoteID(), -1) && bResult;
        // A new universal ID is random: a name and a time stamp to the second
        // repeat when two items of one name are saved together.
        if (getUNID().isEmpty())
            setUNID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        bResult = pDataSet->saveTextField(CF_UNID, getUNID()) && bResult;
    }
    // Without a database interface or a user name the author entry becomes '*', so it is never
    // written empty.
    QString strUser = pDBDatabase->getDBInterface() ? pDBDatabase->getDBInterface()->getUserName(true) : QString();
    if (strUser.isEmpty())
        strUser = QStringLiteral("*");
    // The access fields are items of a Notes document; a back end whose
    // record catalogue has none (an XML file) stores no access names.
    const auto writeAccess = [pDataSet, &bResult](int iFieldID, const QString& strName) {
        if (pDataSet->isFieldSet(iFieldID))
            bResult = pDataSet->saveNameIntoNameField(iFieldID, strName) && bResult;
    };
    writeAccess(CF_ACCESS_ADMIN, QStringLiteral("[Admin]"));
    writeAccess(CF_ACCESS_AUTHOR, strUser);
    writeAccess(CF_ACCESS_READER, QStringLiteral("*"));
    writeAccess(CF_ACCESS_SERVER, QStringLiteral("[Server]"));
    return bResult;
    QM_GUARD_END(false)
}

bool Material::writeShortNames(DataSet* pDataSet, int iFieldID, const QString& strEntryName)
{
    // computeShortNames stores what it makes up, so both calls below see the new name.
    QM_GUARD_BEGIN
    if (getShortNames().isEmpty())
        computeShortNames();
    DBMapper* pMapper = getOrgaDB() ? getOrgaDB()->getDBMapper() : nullptr;
    // Only a mapping file that allows several short names gets the whole list; otherwise just the
    // first goes into the record.
    if (pMapper && pMapper->isPersonsAndMaterialsCanHaveMultipleShortNames())
        return pDataSet->saveTextList(iFieldID, strEntryName, getShortNames(), false);
    return pDataSet->saveTextField(iFieldID, getFirstShortName());
    QM_GUARD_END(false)
}

bool Material::writePhoto(DataSet* pDataSet, int iPhotoField, int iAttachmentField, int iAttachmentNameField,
                          bool bSaveAs)
{
    // Keeps the attachment name the photo came with and makes one up only if there is none.
    // savePixmap gets both the original and the chosen name.
    QM_GUARD_BEGIN
    QString strAttachmentName = getOriginalPhotoAttachmentName();
    if (strAttachmentName.isEmpty())
        strAttachmentName = computePhotoFileName();
    const bool bResult = pDataSet->savePixmap(iPhotoField, iAttachmentField, iAttachmentNameField,
                                              getOriginalPhotoAttachmentName(), strAttachmentName,
                                              getPhoto(false, false, false));
    // A save-as writes another record, so the name remembered for the material's own record must
    // not change.
    if (bResult && !bSaveAs && !pDataSet->getPhotoAttachmentName().isEmpty())
        setOriginalPhotoAttachmentName(pDataSet->getPhotoAttachmentName());
    // Records without the field still report how the photo itself was written.
    if (!pDataSet->isFieldSet(CF_HAS_PHOTO))
        return bResult;
    return pDataSet->saveNumberFieldBool(CF_HAS_PHOTO, hasPhoto()) && bResult;
    QM_GUARD_END(false)
}

bool Material::finishSave(DataSet* pDataSet, DBDatabase* pDBDatabase, bool bSaveAs, const QString& strTitle,
                          const QString& strMessage)
{
    // Deletes the data set on success and on failure alike, so the caller must not use it
    // afterwards.
    QM_GUARD_BEGIN
    // A record that could not be written is a failed save in every back
    // end: the marks stay, so the next save tries again.
    if (!pDataSet->save())
    {
        QM_LOG_ERROR(QStringLiteral("Record not written: ") + getName(false, false, false));
        // XML failures are only logged here, without a message to the user.
        if (!pDBDatabase->isXMLDatabase())
            Prompter::information(nullptr, strTitle, strMessage);
        delete pDataSet;
        return false;
    }
    // -1 means the data set has no note ID; the material then keeps its present one.
    if (pDataSet->getNoteID() != -1)
        setNoteID(pDataSet->getNoteID());
    if (pDBDatabase->isLotusNotesDatabase())
        setUNID(pDataSet->getDocumentUniversalID());
    // A save-as does not bring the material's own database up to date, so the marks must stay.
    if (!bSaveAs)
    {
        resetDirty();
        resetNew();
    }
    delete pDataSet;
    return true;
    QM_GUARD_END(false)
}

bool Material::save(DBDatabase* pDBDatabase, DBTable* pDBTable, const QString& strAuthor,
                    const QString& strSourceDatabases, bool bSaveAs)
{
    // Opens the record, writes the fields group by group and lets finishSave store it. The writes
    // stand before && bResult, so one failing field does not keep the later ones from being
    // written.
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    // A table is demanded for XML files and for a save-as; without one openRecordForSave returns
    // null and nothing is written.
    DataSet* pDataSet = openRecordForSave(pDBDatabase, pDBTable, DATA_SET_MATERIAL, bSaveAs,
                                          pDBDatabase->isXMLDatabase() || bSaveAs);
    if (!pDataSet)
        return false;
    // Noted now because a new record needs the comments and the photo even when the material
    // reports neither as changed. From here on the data set must reach finishSave, which frees it;
    // a return in between would leak it.
    const bool bNewRecord = pDataSet->isNew();
    DBMapper* pMapper = pDBDatabase->getDBMapper();

    // Fields without a place in this back end's record (only a mapping file
    // names some of them) are passed over: there is nothing to write.
    bool bResult = !pDataSet->isFieldSet(MF_ID) || pDataSet->saveTextField(MF_ID, getId());
    bResult = writeIdentity(pDataSet, pDBDatabase) && bResult;
    bResult = pDataSet->saveTextField(MF_MATERIAL_ID, strMaterialID) && bResult;
    bResult = pDataSet->saveTextField(MF_NAME, getName(false, false, false)) && bResult;
    if (pOrgaDB && pOrgaDB->supportsMaterialCategories())
        bResult = pDataSet->saveTextList(MF_CATEGORIES, QStringLiteral("Category"), getCategoriesAsStringList(false),
                                         false) &&
                  bResult;
    if (pOrgaDB && pOrgaDB->supportsMaterialKeywords())
        bResult = pDataSet->saveTextList(MF_KEYWORDS, QStringLiteral("Keyword"), getKeywordsAsStringList(false),
                                         false) &&
                  bResult;
    bResult = writeMemberships(pDataSet, MF_DEPARTMENTS, MF_DEPARTMENT_PATHS, MF_WORKGROUPS, MF_WORKGROUP_PATHS) &&
              bResult;
    bResult = writeShortNames(pDataSet, MF_SHORT_NAMES, QStringLiteral("ShortName")) && bResult;
    if (bNewRecord || isCommentsChanged())
    {
        if (isCommentsRichText())
            bResult = pDataSet->saveRichTextField(MF_COMMENTS, getComments()) && bResult;
        else
            bResult = pDataSet->saveTextField(MF_COMMENTS, getComments()) && bResult;
    }
    bResult = pDataSet->saveTextField(MF_DESCRIPTION, getDescription()) && bResult;
    // Without a mapping file a material record carries the type "Person";
    // the loaders tell materials by their table, never by this field.
    bResult = pDataSet->saveTextField(MF_TYPE, pMapper ? pMapper->getNoteMaterialTypeValue()
                                                       : QStringLiteral("Person")) &&
              bResult;
    if (pDataSet->isFieldSet(MF_RES_TYPE))
        bResult = pDataSet->saveTextField(MF_RES_TYPE, QString()) && bResult;
    bResult = pDataSet->saveTextField(MF_URL, getURL()) && bResult;
    bResult = pDataSet->saveTextField(MF_AUTHOR, strAuthor) && bResult;
    bResult = pDataSet->saveTextField(CF_SOURCE_DATABASES, strSourceDatabases) && bResult;
    bResult = pDataSet->saveTextField(MF_EMAIL, getEMailAddress()) && bResult;
    // Type 0 is stored as empty text, any other as its number: 3 becomes '3'.
    bResult = pDataSet->saveTextField(MF_MATERIAL_TYPE, iType == 0 ? QString() : QString::number(iType)) && bResult;
    bResult = pDataSet->saveNumberFieldDouble(MF_CAPACITY, fCapacity, 16, 0.0) && bResult;
    if (pDataSet->isFieldSet(MF_TELEPHONE_NUMBERS))
        bResult = pDataSet->saveTextList(MF_TELEPHONE_NUMBERS, QStringLiteral("Number"), getTelephoneNumbers(),
                                         false) &&
                  bResult;
    if (pDataSet->isFieldSet(MF_LOCATIONS))
        bResult = pDataSet->saveTextList(MF_LOCATIONS, QStringLiteral("Location"), getLocations(), false) && bResult;
    if (pOrgaDB && pOrgaDB->supportsMaterialCostRates())
        bResult = pDataSet->saveCostRates(this, pOrgaDB->getLanguage()) && bResult;
    if (pDBDatabase->isLotusNotesDatabase())
        bResult = pDataSet->saveNumberFieldInt(MF_SAVE_FLAG, 1) && bResult;
    int iIconToSave = getIcon();
    // -1 means that no icon was chosen. The mapping file's value comes next, or without one the
    // record's default; if that is -1 too, 0 is written, so -1 never reaches the record.
    if (iIconToSave == -1)
        iIconToSave = pMapper ? pMapper->getNoteMaterialIconValue() : pDataSet->getDefaultFieldValueInt(MF_ICON, 0);
    if (iIconToSave == -1)
        iIconToSave = 0;
    bResult = pDataSet->saveNumberFieldInt(MF_ICON, iIconToSave) && bResult;
    // An unchanged photo in an existing record is not written again.
    if (pOrgaDB && pOrgaDB->supportsMaterialPhotos() && (isNewPhoto() || bNewRecord))
        bResult = writePhoto(pDataSet, MF_PHOTO, MF_PHOTO_ATTACHMENT, MF_PHOTO_ATTACHMENT_NAME, bSaveAs) && bResult;
    // Light gray is written as empty text, any other colour as a solid brush, so empty text in
    // this field stands for light gray.
    const QString strBrush = getBkdColor() == QColor(Qt::lightGray)
                                 ? QString()
                                 : Functions::getBrushAsString(QBrush(getBkdColor(), Qt::SolidPattern));
    bResult = pDataSet->saveTextField(MF_BACKGROUND_BRUSH, strBrush) && bResult;
    if (!bResult)
        QM_LOG_WARN(QStringLiteral("Not every field was written for: ") + getName(false, false, false));

    if (!finishSave(pDataSet, pDBDatabase, bSaveAs, tr("Saving..."),
                    tr("An error occured while saving the material resource '%1'.\nPlease make sure that you have "
                       "appropriate rights to save this material resource.")
                        .arg(getName(false, false, false))))
        return false;
    return true;
    QM_GUARD_END(false)
}

bool Material::loadCostRates(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    // A record without cost rates is valid: the call succeeds and the present rates stay as they
    // are.
    if (!pDataSet->openSubTag(QStringLiteral("CostRates"), false, false))
        return true;
    // The reads up to closeSubTag take place inside the open tag, so no return may be put between
    // the two.
    aCostRates.setCurrency(pDataSet->loadTextField(MF_COST_CURRENCY));
    aCostRates.setStandardRate(pDataSet->loadNumberFieldDouble(MF_COST_STANDARD_RATE));
    // Older spellings are brought to the stored form first: 'hour' reaches the setter as '/Hour'.
    aCostRates.setStandardRateUnitFromString(normalizedUnitText(pDataSet->loadTextField(MF_COST_STANDARD_UNIT)),
                                             pDataSet->loadTextField(MF_COST_STANDARD_CODE));
    aCostRates.setDueDateRule(pDataSet->loadTextField(MF_COST_DUE_DATE));
    aCostRates.setOvertimeMultiplier(pDataSet->loadNumberFieldDouble(MF_COST_OVERTIME_MULTIPLIER));
    aCostRates.setOvertimeRate(pDataSet->loadNumberFieldDouble(MF_COST_OVERTIME_RATE));
    aCostRates.setOvertimeRateUnit(pDataSet->loadTextField(MF_COST_OVERTIME_UNIT),
                                   pDataSet->loadTextField(MF_COST_OVERTIME_CODE));
    aCostRates.setCostPerAssignment(pDataSet->loadNumberFieldDouble(MF_COST_PER_ASSIGNMENT));
    aCostRates.setCostCenter(pDataSet->loadTextField(MF_COST_CENTER));
    aCostRates.setBaseCalendar(pDataSet->loadTextField(MF_COST_BASE_CALENDAR));
    // Values just read are not a change by the user, so any mark left by the setters is dropped.
    aCostRates.resetDirty();
    return pDataSet->closeSubTag(QStringLiteral("CostRates"));
    QM_GUARD_END(false)
}
