/*
 * Turns numeric field ids into reads and writes of stored fields, and tells what kind of thing a
 * record is. An id is looked up in the database's catalogue for the record's own kind; the
 * FieldDef found gives the stored names and the default, and the work goes on to an overload that
 * takes a name or a FieldDef. Without a definition, reads give an empty, zero or default value and
 * writes give false. The kind tests compare a required field, the form and the type with what the
 * database expects.
 */
#include "DBInterfaces/DataSet.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/FieldDef.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

DataSet::DataSet(DBDatabase* pNewDBDatabase, DATA_SET_TYPE eNewDataSetType, bool bNew, bool bDirty)
    : QObject(nullptr), DirtyMarker(bNew, bDirty), pDBDatabase(pNewDBDatabase), eDataSetType(eNewDataSetType)
{
    // A record without a database still exists but is marked invalid; getFieldDef then gives null,
    // which the methods taking an id check for.
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        bValid = false;
    }
}

DataSet::~DataSet() = default;

INTERFACE_TYPE DataSet::getInterfaceType()
{
    // savePixmap tries the import into a field just for records that answer INTF_NOTES here.
    return INTF_UNKNOWN;
}

bool DataSet::isValid()
{
    return bValid;
}

QStringList DataSet::loadNamesList(int iFieldID)
{
    QM_GUARD_BEGIN
    QStringList strListNames = loadTextList2(iFieldID);
    // Changes the local list in place; the stored field keeps its names as they are.
    Functions::abbreviateHierNames(&strListNames);
    return strListNames;
    QM_GUARD_END(QStringList())
}

bool DataSet::openSubTag(const QString& strTagName, bool bCreate, bool bAlwaysNew)
{
    Q_UNUSED(strTagName)
    Q_UNUSED(bCreate)
    Q_UNUSED(bAlwaysNew)
    return true;
}

bool DataSet::closeSubTag(const QString& strTagName)
{
    Q_UNUSED(strTagName)
    return true;
}

// --- Catalogue access ---------------------------------------------------------------------

FieldDef* DataSet::getFieldDef(int iFieldID)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
        return nullptr;
    // Ids are numbered per kind, so the kind must go into the lookup: the photo attachment name,
    // for example, is field 42 of a person but field 27 of a department.
    return pDBDatabase->getFieldDef(iFieldID, eDataSetType);
    QM_GUARD_END(nullptr)
}

QString DataSet::getFieldName(int iFieldID)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
        return QString();
    return pDBDatabase->getFieldName(iFieldID, eDataSetType, 0);
    QM_GUARD_END(QString())
}

bool DataSet::isFieldSet(int iFieldID)
{
    QM_GUARD_BEGIN
    const FieldDef* pFieldDef = getFieldDef(iFieldID);
    // Tells that the catalogue has a name for the field, not that this record contains it.
    return pFieldDef && pFieldDef->countFieldNames() > 0;
    QM_GUARD_END(false)
}

bool DataSet::isConcatenateThisField(int iFieldID)
{
    try
    {
        const FieldDef* pFieldDef = getFieldDef(iFieldID);
        return pFieldDef && pFieldDef->isConcatenate();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        // An exception answers true, while a missing definition answers false above.
        return true;
    }
}

int DataSet::getDefaultFieldValueInt(int iFieldID, int iUnused)
{
    Q_UNUSED(iUnused)
    QM_GUARD_BEGIN
    const FieldDef* pFieldDef = getFieldDef(iFieldID);
    // The caller cannot tell an unknown field from one whose default is -1.
    return pFieldDef ? pFieldDef->getDefaultNumber() : -1;
    QM_GUARD_END(-1)
}

bool DataSet::isDBMapperUsed()
{
    return pDBDatabase && pDBDatabase->isDBMapperUsed();
}

QString DataSet::getDatabasePath()
{
    QM_GUARD_BEGIN
    return pDBDatabase ? pDBDatabase->getFileNameAndPath() : QString();
    QM_GUARD_END(QString())
}

QString DataSet::getFormFieldName(DATA_SET_TYPE eUnused)
{
    Q_UNUSED(eUnused)
    return pDBDatabase ? pDBDatabase->getFormItemName() : QString();
}

QString DataSet::getDataSetForm()
{
    // Field 0 is the form field: this reads the form stored in the record, while getFormName gives
    // the form expected for a kind, taken from the default of the same field.
    QM_GUARD_BEGIN
    const QString strName = getFieldName(0);
    if (strName.isEmpty())
        return QString();
    return loadTextField(strName);
    QM_GUARD_END(QString())
}

QString DataSet::getFormName(DBDatabase* pDBDatabase, DATA_SET_TYPE eDataSetType)
{
    // Works on the two parameters, which hide the members of the same names. A form name given by
    // the database wins over the built-in names below.
    QM_GUARD_BEGIN
    if (pDBDatabase)
    {
        const QString strDefault = pDBDatabase->getDefaultValueString(0, eDataSetType);
        if (!strDefault.isEmpty())
            return strDefault;
    }
    switch (eDataSetType)
    {
    case DATA_SET_PERSON:
        return QStringLiteral("Person");
    case DATA_SET_DEPARTMENT:
        return QStringLiteral("Unit");
    case DATA_SET_WORKGROUP:
        return QStringLiteral("Workgroup");
    case DATA_SET_ROLE:
        return QStringLiteral("Role");
    case DATA_SET_MATERIAL:
    // Servers share the built-in name of materials, so this name does not tell the two apart.
    case DATA_SET_SERVER:
        return QStringLiteral("Material");
    case DATA_SET_PERSPECTIVE:
        return QStringLiteral("fa_MatrixPerspective");
    case DATA_SET_TEXT_BOX:
        return QStringLiteral("fa_MatrixTextBox");
    case DATA_SET_KEYWORD_GROUP:
        return QStringLiteral("AdminKeywords");
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled form type: %1").arg(static_cast<int>(eDataSetType)));
        break;
    }
    QM_LOG_WARN(QStringLiteral("No form name found for this DATA_SET_TYPE: ") +
                QString::number(static_cast<int>(eDataSetType)));
    return QString();
    QM_GUARD_END(QString())
}

QString DataSet::getGlobalAttachmentName4Photos(DATA_SET_TYPE eKind)
{
    QM_GUARD_BEGIN
    int iFieldID = -1;
    // The lookup below uses eKind and not the record's own kind, so the id has to be chosen to
    // match it. Perspectives, text boxes and keyword groups have no case here: they are logged and
    // give an empty name.
    switch (eKind)
    {
    case DATA_SET_PERSON:
        iFieldID = 42;
        break;
    case DATA_SET_DEPARTMENT:
        iFieldID = 27;
        break;
    case DATA_SET_WORKGROUP:
        iFieldID = 25;
        break;
    case DATA_SET_ROLE:
        iFieldID = 19;
        break;
    case DATA_SET_MATERIAL:
        iFieldID = 38;
        break;
    case DATA_SET_SERVER:
        iFieldID = 13;
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unsupported eDataSetType: %1").arg(static_cast<int>(eKind)));
        return QString();
    }
    return pDBDatabase ? pDBDatabase->getFieldName(iFieldID, eKind, 0) : QString();
    QM_GUARD_END(QString())
}

QString DataSet::getFirstExistingFieldName(int iFieldID)
{
    const FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return QString();
    // The order of the names is their priority: with the names A and B, a record that has just B
    // gives B, and one that has both gives A. An empty result covers both an unknown field and a
    // record with none of the names.
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        if (!strName.isEmpty() && doesThisFieldExist(strName))
            return strName;
    }
    return QString();
}

// --- Reading by field id ------------------------------------------------------------------

QString DataSet::onlyFieldName(int iFieldID)
{
    const FieldDef* pFieldDef = getFieldDef(iFieldID);
    // No name and several names both give an empty text, which sends the caller on to the search
    // for an existing name. A single name that is itself empty does the same, and the search skips
    // it.
    if (!pFieldDef || pFieldDef->countFieldNames() != 1)
        return QString();
    return pFieldDef->getFieldName(0);
}

QString DataSet::loadTextField(int iFieldID)
{
    QM_GUARD_BEGIN
    // A field of one stored name is read straight away: when it is missing
    // the read gives nothing, as the search for an existing one would, and
    // a load reads some twenty fields of every record.
    const QString strOnly = onlyFieldName(iFieldID);
    if (!strOnly.isEmpty())
        return loadTextField(strOnly);
    // The first alternative that exists wins, even when its value is empty.
    const QString strName = getFirstExistingFieldName(iFieldID);
    if (strName.isEmpty())
        return QString();
    // The catalogue's default text is not put in here, unlike in the overload with a separator.
    return loadTextField(strName);
    QM_GUARD_END(QString())
}

QString DataSet::loadTextField(int iFieldID, const QString& strSeparator)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return QString();
    // Alternatives are the back end's business, and come back unsimplified.
    if (pFieldDef->countFieldNames() > 1)
        return loadTextField(pFieldDef);
    // A single stored name may join several items with plus signs. With the name "A+B+C", the
    // separator ", " and the values "x", "" and " y  z ", the result is "x, y z": blanks are
    // simplified and an empty item adds no separator. Blanks around a plus sign would stay part of
    // the item's name.
    const QString strName = pFieldDef->getFieldName(0);
    if (strName.isEmpty())
        return QString();
    QString strResult;
    const QStringList strListParts = strName.split(QLatin1Char('+'), Qt::KeepEmptyParts);
    for (const QString& strPart : strListParts)
    {
        if (strPart.isEmpty())
            continue;
        const QString strValue = loadTextField(strPart).simplified();
        if (strValue.isEmpty())
            continue;
        if (!strResult.isEmpty())
            strResult += strSeparator;
        strResult += strValue;
    }
    // The default stands in when all the items are empty. A field without a stored name has
    // already left above with an empty text and does not get it.
    if (strResult.isEmpty())
        return pFieldDef->getDefaultText();
    return strResult;
    QM_GUARD_END(QString())
}

QStringList DataSet::loadTextList2(int iFieldID)
{
    QM_GUARD_BEGIN
    const QString strOnly = onlyFieldName(iFieldID);
    if (!strOnly.isEmpty())
        return loadTextList2(strOnly);
    // Names are chosen as in loadTextField, so a text and a list read of the same id use the same
    // stored item.
    const QString strName = getFirstExistingFieldName(iFieldID);
    if (strName.isEmpty())
        return QStringList();
    return loadTextList2(strName);
    QM_GUARD_END(QStringList())
}

QDate DataSet::loadDateField(int iFieldID)
{
    QM_GUARD_BEGIN
    const FieldDef* pFieldDef = getFieldDef(iFieldID);
    // An empty first name counts as a field that is not mapped, and later names are then not
    // tried. An invalid QDate is the answer for this, for an unknown id and for a record without
    // the field.
    if (!pFieldDef || pFieldDef->getFieldName(0).isEmpty())
        return QDate();
    const QString strName = getFirstExistingFieldName(iFieldID);
    if (strName.isEmpty())
        return QDate();
    return loadDateField(strName);
    QM_GUARD_END(QDate())
}

int DataSet::loadNumberFieldInt(int iFieldID)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return 0;
    // A field that is known but has no stored name gives its default without touching the record;
    // an unknown id gives 0.
    if (pFieldDef->getFieldName(0).isEmpty())
        return pFieldDef->getDefaultNumber();
    return loadNumberFieldInt(pFieldDef, pFieldDef->getDefaultNumber());
    QM_GUARD_END(0)
}

int DataSet::loadNumberFieldInt(int iFieldID, int iDefault)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return 0;
    // The caller's default takes the place of the catalogue's, which is not asked for here.
    return loadNumberFieldInt(pFieldDef, iDefault);
    QM_GUARD_END(0)
}

double DataSet::loadNumberFieldDouble(int iFieldID)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return 0.0;
    // The catalogue keeps its default as an int, so a fractional default has to come through the
    // overload with fDefault.
    return loadNumberFieldDouble(pFieldDef, static_cast<double>(pFieldDef->getDefaultNumber()));
    QM_GUARD_END(0.0)
}

double DataSet::loadNumberFieldDouble(int iFieldID, double fDefault)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return 0.0;
    return loadNumberFieldDouble(pFieldDef, fDefault);
    QM_GUARD_END(0.0)
}

bool DataSet::loadNumberFieldBool(FieldDef* pFieldDef, bool bDefault)
{
    try
    {
        if (!pFieldDef)
        {
            QM_LOG_NULL(pFieldDef);
            return bDefault;
        }
        // Switches are stored as numbers: the default goes in as 1 or 0, and any value other than
        // 0 counts as true, so 2 and -1 do too.
        return loadNumberFieldInt(pFieldDef, bDefault ? 1 : 0) != 0;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "Could not get the numeric field", __FILE__, Q_FUNC_INFO, __LINE__);
        return bDefault;
    }
}

bool DataSet::loadNumberFieldBool(int iFieldID, bool bDefault)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    // A field that is not mapped answers with the default before the record is read.
    if (!pFieldDef || pFieldDef->getFieldName(0).isEmpty())
        return bDefault;
    return loadNumberFieldBool(pFieldDef, bDefault);
    QM_GUARD_END(bDefault)
}

QPixmap DataSet::loadPixmap(int iFieldID, const QString& strAttachmentName)
{
    QM_GUARD_BEGIN
    const FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return QPixmap();
    // A picture that does not decode under one name may still be under the next.
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        // Names the record does not have are passed over without an attempt to load them. The same
        // attachment name goes with each attempt.
        if (strName.isEmpty() || !doesThisFieldExist(strName))
            continue;
        const QPixmap aPixmap = loadPixmap(strName, strAttachmentName);
        if (!aPixmap.isNull())
            return aPixmap;
    }
    return QPixmap();
    QM_GUARD_END(QPixmap())
}

// --- Writing by field id ------------------------------------------------------------------

bool DataSet::saveTextField(int iFieldID, const QString& strValue)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // The default is put in before writing, so clearing a field that has a default stores that
    // default and not an empty text.
    return saveTextField(pFieldDef, strValue.isEmpty() ? pFieldDef->getDefaultText() : strValue);
    QM_GUARD_END(false)
}

bool DataSet::saveRichTextField(int iFieldID, const QString& strText)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // The text counts as empty only when it has no characters at all; one made of blanks is stored
    // as given.
    return saveRichTextField(pFieldDef, strText.isEmpty() ? pFieldDef->getDefaultText() : strText);
    QM_GUARD_END(false)
}

bool DataSet::saveTextList(int iFieldID, const QString& strSubTagName, const QStringList& strListValues, bool bUnused)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // A number field always has a default: its empty list becomes one entry.
    if (strListValues.isEmpty() && pFieldDef->hasDefaultValue())
        return saveTextList(pFieldDef, strSubTagName, QStringList(pFieldDef->getDefaultText()), bUnused);
    // An empty list gets here when the field has no default, and is passed on empty.
    return saveTextList(pFieldDef, strSubTagName, strListValues, bUnused);
    QM_GUARD_END(false)
}

bool DataSet::addEntryToTextList(int iFieldID, const QString& strEntry, const QString& strSubTagName, bool bUnused)
{
    // Reads the whole list, changes it and writes it back; the read may use an alternative name,
    // while the write goes through the field's definition.
    QM_GUARD_BEGIN
    QStringList strListValues = loadTextList2(iFieldID);
    strListValues.append(strEntry);
    // The first of equal entries stays, so adding "a" to "a", "b" leaves the order as it was.
    // Duplicates that were already stored go as well; the comparison is case-sensitive.
    strListValues.removeDuplicates();
    return saveTextList(iFieldID, strSubTagName, strListValues, bUnused);
    QM_GUARD_END(false)
}

bool DataSet::saveNameIntoNameField(int iFieldID, const QString& strName)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // Unlike in saveTextField, an empty name is passed on as it is, without the default text.
    return saveNameIntoNameField(pFieldDef, strName);
    QM_GUARD_END(false)
}

bool DataSet::saveNamesIntoNameField(int iFieldID, const QString& strSubTagName, const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // Names go on in the given order, duplicates included. Nothing here undoes the shortening done
    // by loadNamesList, so names read with it are passed on in their short form.
    return saveNamesIntoNameField(pFieldDef, strSubTagName, strListNames);
    QM_GUARD_END(false)
}

bool DataSet::saveNumberFieldInt(int iFieldID, int iValue, int iDefault)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    return saveNumberFieldInt(pFieldDef, iValue, iDefault);
    QM_GUARD_END(false)
}

bool DataSet::saveNumberFieldInt(int iFieldID, int iValue)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    return saveNumberFieldInt(pFieldDef, iValue);
    QM_GUARD_END(false)
}

bool DataSet::saveNumberFieldBool(int iFieldID, bool bValue, bool bDefault)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // Value and default become 1 or 0, which loadNumberFieldBool reads back as nonzero or zero.
    return saveNumberFieldInt(pFieldDef, bValue ? 1 : 0, bDefault ? 1 : 0);
    QM_GUARD_END(false)
}

bool DataSet::saveNumberFieldBool(int iFieldID, bool bValue)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // With no default from the caller, the FieldDef overload has to settle what applies.
    return saveNumberFieldBool(pFieldDef, bValue);
    QM_GUARD_END(false)
}

bool DataSet::saveNumberFieldDouble(int iFieldID, double fValue, int iDecimals, double fDefault)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    return saveNumberFieldDouble(pFieldDef, fValue, iDecimals, fDefault);
    QM_GUARD_END(false)
}

bool DataSet::saveNumberFieldDouble(int iFieldID, double fValue, int iDecimals)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    return saveNumberFieldDouble(pFieldDef, fValue, iDecimals);
    QM_GUARD_END(false)
}

bool DataSet::saveDateTimeField(int iFieldID, const QDate& aDate, const QTime& aTime)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // Date and time are not checked here: an invalid QDate, such as loadDateField gives for a
    // missing field, reaches the overload unchanged.
    return saveDateTimeField(pFieldDef, aDate, aTime);
    QM_GUARD_END(false)
}

bool DataSet::deleteField(int iFieldID)
{
    QM_GUARD_BEGIN
    const FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return false;
    // Only the name that is written; the other alternatives stay.
    const QString strName = pFieldDef->getFieldName(0);
    // With no stored name there is nothing to delete, which counts as success; an unknown id is a
    // failure.
    if (strName.isEmpty())
        return true;
    return deleteField(strName);
    QM_GUARD_END(false)
}

bool DataSet::savePixmap(int iImportFieldID, int iAttachmentFieldID, int iPseudoFieldID,
                         const QString& strOldAttachmentName, const QString& strNewAttachmentHint,
                         const QPixmap& aPixmap)
{
    // The first two ids become definitions, the third just a name. An id the catalogue does not
    // know gives null or an empty name, which drops that way of storing, so a kind of record need
    // not have all three.
    QM_GUARD_BEGIN
    return savePixmap(getFieldDef(iImportFieldID), getFieldDef(iAttachmentFieldID), getFieldName(iPseudoFieldID),
                      strOldAttachmentName, strNewAttachmentHint, aPixmap);
    QM_GUARD_END(false)
}

bool DataSet::savePixmap(FieldDef* pImportFieldDef, FieldDef* pAttachmentFieldDef,
                         const QString& strPseudoFieldGlobalAttachmentName, const QString& strOldAttachmentName,
                         const QString& strNewAttachmentHint, const QPixmap& aPixmap)
{
    // The member strPhotoAttachmentName is emptied first, so that a name left by an earlier call
    // is not taken for the result of this one.
    QM_GUARD_BEGIN
    strPhotoAttachmentName.clear();
    // The ways of storing are tried in order; the first that stores the
    // picture is the answer. (A failed earlier way must not turn a stored
    // picture into a failure: the caller would keep the old attachment name
    // and attach the picture again at every save.)
    // A field the catalogue or mapping file names no item for is no way of
    // storing: trying it would only log failures.
    const auto isNamed = [](const FieldDef* pFieldDef) {
        // value(0) gives an empty text for an empty list, where at(0) would be out of range.
        return pFieldDef && !pFieldDef->getFieldNames().value(0).isEmpty();
    };
    // The import needs a Notes record and a real picture. A null pixmap skips this way but is
    // still passed to the two attachment ways below.
    if (isNamed(pImportFieldDef) && getInterfaceType() == INTF_NOTES && !aPixmap.isNull())
    {
        if (importPixmap(pImportFieldDef, aPixmap, true))
            return true;
    }
    if (isNamed(pAttachmentFieldDef))
    {
        if (attachFile(pAttachmentFieldDef, strOldAttachmentName, strNewAttachmentHint, aPixmap, true))
            return true;
    }
    if (!strPseudoFieldGlobalAttachmentName.isEmpty())
    {
        // The global attachment carries the configured name: that is the
        // name the loaders read it by (the hint would give a new name at
        // every save, which nothing reads back).
        if (attachGlobally(strOldAttachmentName, strPseudoFieldGlobalAttachmentName, aPixmap, false))
            return true;
    }
    // The markers start at %3 without harm: arg with several texts fills the markers from the
    // lowest number up, so %3 takes the first argument.
    QM_LOG_ERROR(QStringLiteral("QPixmap has not been saved., strPseudoFieldGlobalAttachmentName = %3, "
                                "strOldAttachmentName = %4, strNewAttachmentHint = %5")
                     .arg(strPseudoFieldGlobalAttachmentName, strOldAttachmentName, strNewAttachmentHint));
    return false;
    QM_GUARD_END(false)
}

// --- Record kinds ----------------------------------------------------------------------------

bool DataSet::passesKindChecks(const QString& strNonEmptyFieldName, const QString& strFormName,
                               const QStringList& strListTypeValues)
{
    // Each check can reject the record but none accepts it early, and an empty criterion drops its
    // check. With all three empty the answer is true.
    if (!strNonEmptyFieldName.isEmpty() && loadTextField(strNonEmptyFieldName).isEmpty())
        return false;
    if (!strFormName.isEmpty())
    {
        const QString strForm = getDataSetForm();
        // A record without a form is not rejected. With "Person" expected, the stored forms
        // "person" and "" pass and "Unit" fails.
        if (!strForm.isEmpty() && strForm.compare(strFormName, Qt::CaseInsensitive) != 0)
            return false;
    }
    if (!strListTypeValues.isEmpty())
    {
        const QString strType = getTypeFieldValue();
        // A missing type passes as a missing form does, but here upper and lower case must match.
        if (!strType.isEmpty() && !strListTypeValues.contains(strType, Qt::CaseSensitive))
            return false;
    }
    return true;
}

bool DataSet::passesKindChecksOf(DATA_SET_TYPE eKind, int iNonEmptyFieldID, bool bTypeCheck,
                                 const QStringList& strListDefaultTypeValues)
{
    // The criteria come from the catalogue of eKind, which may differ from the record's own kind;
    // the stored form is still read through the record's own kind.
    if (!pDBDatabase)
        return false;
    // A negative id means that the kind has no field that must be filled.
    const QString strNonEmptyFieldName =
        iNonEmptyFieldID >= 0 ? pDBDatabase->getFieldName(iNonEmptyFieldID, eKind, 0) : QString();
    const QString strFormName = pDBDatabase->getDefaultValueString(0, eKind);
    QStringList strListTypeValues;
    if (bTypeCheck)
    {
        // The default of field 1 lists the accepted types, separated by "#": "A#B" accepts A or B.
        // An empty part, as in "A#", changes nothing, because a record with an empty type passes
        // anyway. The caller's list applies when the catalogue gives no types.
        const QString strTypeValues = pDBDatabase->getDefaultValueString(1, eKind);
        if (!strTypeValues.isEmpty())
            strListTypeValues = strTypeValues.split(QLatin1Char('#'), Qt::KeepEmptyParts);
        else
            strListTypeValues = strListDefaultTypeValues;
    }
    return passesKindChecks(strNonEmptyFieldName, strFormName, strListTypeValues);
}

bool DataSet::isThisAPerson()
{
    QM_GUARD_BEGIN
    // A first or a last name makes a person, whatever the form says.
    if (!loadTextField(2).isEmpty() || !loadTextField(4).isEmpty())
        return true;
    // Records with neither name must have field 20 filled and fit the form and the types.
    return passesKindChecksOf(DATA_SET_PERSON, 20, true, QStringList());
    QM_GUARD_END(false)
}

bool DataSet::isThisADepartment()
{
    // Field 16 must be filled, provided that the catalogue names an item for it.
    QM_GUARD_BEGIN
    return passesKindChecksOf(DATA_SET_DEPARTMENT, 16, true, QStringList());
    QM_GUARD_END(false)
}

bool DataSet::isThisADepartment(const QString& strNonEmptyFieldName, const QString& strFormName,
                                const QStringList& strListTypeValues)
{
    // The caller's criteria replace those of the catalogue, but the record's form and type are
    // read in the same way.
    QM_GUARD_BEGIN
    return passesKindChecks(strNonEmptyFieldName, strFormName, strListTypeValues);
    QM_GUARD_END(false)
}

bool DataSet::isThisAWorkgroup()
{
    // Without configured types the built-in value "Workgroup" applies, so a stored type
    // "workgroup" is rejected and a record without a type passes.
    QM_GUARD_BEGIN
    return passesKindChecksOf(DATA_SET_WORKGROUP, 13, true, QStringList(QStringLiteral("Workgroup")));
    QM_GUARD_END(false)
}

bool DataSet::isThisARole()
{
    QM_GUARD_BEGIN
    return passesKindChecksOf(DATA_SET_ROLE, 9, true, QStringList());
    QM_GUARD_END(false)
}

bool DataSet::isThisAMaterial()
{
    // No field has to be filled, so form and type alone decide.
    QM_GUARD_BEGIN
    return passesKindChecksOf(DATA_SET_MATERIAL, -1, true, QStringList());
    QM_GUARD_END(false)
}

bool DataSet::isThisAServer()
{
    // The type check is off, which leaves the form name as the sole criterion; a record without a
    // form passes.
    QM_GUARD_BEGIN
    return passesKindChecksOf(DATA_SET_SERVER, -1, false, QStringList());
    QM_GUARD_END(false)
}
