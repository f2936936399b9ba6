/*
 * Maps the fields of one database record onto child elements of a DOM node and converts their text
 * to and from strings, numbers, dates and lists. The constructor wraps an existing record element
 * or makes a new one; field loads and saves then work on a current node, which starts as the
 * record element and moves down and up with openSubTag and closeSubTag. Loads find an element by
 * its stored names through the child index of the current level, while saves by definition use the
 * first name and end in writeFieldText or writeFieldList. setDomNode and releaseContents put the
 * current node back on the record element at level 0.
 */
#include "DBInterfaces/XML/DataSetXML.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QDomElement>

// Ends in one of three ways: an invalid record on a private empty interface, a wrapper around the
// node passed in, or a new element that already holds its form name. The form is looked at only in
// the last case, so wrapping a node writes nothing into it.
DataSetXML::DataSetXML(DBDatabase* pNewDBDatabase, DATA_SET_TYPE eNewDataSetType, const QDomNode& aNewDomNode,
                       const QString& strForm, bool bNew, bool bDirty)
    : DataSet(pNewDBDatabase, eNewDataSetType, bNew, bDirty)
{
    QM_GUARD_BEGIN
    DBDatabaseXML* pDBDatabaseXML = qobject_cast<DBDatabaseXML*>(pNewDBDatabase);
    // The cast gives null both for a null database and for one of another kind, so both reach the
    // fallback below.
    if (pDBDatabaseXML)
        pXMLInterface = pDBDatabaseXML->getXMLInterface();
    if (!pXMLInterface)
    {
        // A record made with no database at all is an accepted use and stays silent; a database
        // that yields no XML interface is logged.
        if (pNewDBDatabase)
            QM_LOG_NULL(pXMLInterface);
        // pXMLInterface normally borrows the interface of the database. Here the record owns it,
        // and the raw pointer stays usable for as long as the record lives. Both DOM nodes remain
        // null.
        pOwnXMLInterface = std::make_unique<XMLInterface>(nullptr);
        pXMLInterface = pOwnXMLInterface.get();
        bValid = false;
        return;
    }
    if (!aNewDomNode.isNull())
    {
        aDomNode = aNewDomNode;
        enterNode(aNewDomNode, 0);
        return;
    }
    // The caller's form name wins; the default of the record kind is looked up only when it is
    // empty.
    const QString strFormName = strForm.isEmpty() ? DataSet::getFormName(pNewDBDatabase, eNewDataSetType) : strForm;
    const QString strTagName = getTAGTypeName(eNewDataSetType);
    if (strTagName.isEmpty())
    {
        QM_LOG_EMPTY(strTagName);
        bValid = false;
        return;
    }
    aDomNode = pXMLInterface->getSubElement(QDomNode(), strTagName, true, bNew);
    // The record must be the current node before the form is saved, because saveTextField writes
    // below the current node.
    enterNode(aDomNode, 0);
    saveTextField(getFormFieldName(eNewDataSetType), strFormName);
    QM_GUARD_END_VOID
}

DataSetXML::~DataSetXML() = default;

QString DataSetXML::getTAGTypeName(DATA_SET_TYPE eDataSetType)
{
    // These strings are the element names in the file, and XML names are case sensitive: a changed
    // spelling would no longer match records in existing files.
    switch (eDataSetType)
    {
    case DATA_SET_PERSON:
        return QStringLiteral("Person");
    case DATA_SET_DEPARTMENT:
        return QStringLiteral("Department");
    case DATA_SET_WORKGROUP:
        return QStringLiteral("Workgroup");
    case DATA_SET_ROLE:
        return QStringLiteral("Role");
    case DATA_SET_MATERIAL:
        return QStringLiteral("Material");
    case DATA_SET_PERSPECTIVE:
        return QStringLiteral("Perspective");
    case DATA_SET_TEXT_BOX:
        return QStringLiteral("TextBox");
    case DATA_SET_KEYWORD_GROUP:
        return QStringLiteral("KeywordGroup");
    // A kind without a name of its own still gets an element, but all such kinds share it, so the
    // element name does not tell them apart.
    default:
        break;
    }
    QM_LOG_WARN(QStringLiteral("Unhandled eDataSetType = ") + QString::number(static_cast<int>(eDataSetType)) +
                QStringLiteral(". Assuming: 'item'."));
    return QStringLiteral("Item");
}

// Also leaves any sub-tag still open on the former record, since the level returns to 0. This lets
// one object walk over many records without a matching closeSubTag for each.
void DataSetXML::setDomNode(const QDomNode& aNewDomNode)
{
    aDomNode = aNewDomNode;
    enterNode(aNewDomNode, 0);
}

// Empties the record element but leaves the element itself in its table. Afterwards the object
// still points at that element, now without fields. The order matters: index handles go first,
// then the current node, then the children.
void DataSetXML::releaseContents()
{
    QM_GUARD_BEGIN
    const QDomElement aRecord = aDomNode.toElement();
    // A null node, or one that is not an element, has no fields to release; this is also the way
    // out for an invalid record.
    if (aRecord.isNull())
        return;
    // The index holds a handle to every child it listed: dropped first, or
    // the children would outlive their removal. The entries themselves stay
    // for the next record.
    for (ChildIndex& rIndex : aLevels)
    {
        for (IndexedChild& rEntry : rIndex.aChildren)
            rEntry.aNode.clear();
        rIndex.aParent.clear();
        // The entries keep their names and hashes but no longer have nodes. Marking the index as
        // not built forces a rebuild before any lookup could return one of these cleared nodes.
        rIndex.iGeneration = NOT_BUILT;
    }
    // The remembered position refers to an entry that was just cleared, so it must be forgotten
    // together with the name.
    pLastFoundName = nullptr;
    iLastFoundChild = -1;
    // With a sub-tag open, the current node is itself a handle into the contents about to be
    // removed. Going back to the record element lets go of it.
    enterNode(aDomNode, 0);
    pXMLInterface->removeChildNodes(aRecord);
    QM_GUARD_END_VOID
}

// Returns the children of the first match, not the matching elements themselves. The list holds
// every kind of child node, text included, and being a QDomNodeList it follows later changes of
// that node. A missing tag gives an empty list without a log entry.
QDomNodeList DataSetXML::getSubTags(const QString& strTagName)
{
    QM_GUARD_BEGIN
    if (aCurrentDomNode.isNull())
    {
        QM_WARN_NULL(aCurrentDomNode);
        return QDomNodeList();
    }
    const QDomNode aSubNode = childElementOrNode(strTagName);
    if (aSubNode.isNull())
        return QDomNodeList();
    return aSubNode.childNodes();
    QM_GUARD_END(QDomNodeList())
}

// The text field loads and saves and doesThisFieldExist go through this mapping, so a key saved
// under "key" or "KEY" is found again. "Keyword" passes unchanged because of the length test. The
// result refers either to the static string or to the argument itself, so it must not outlive the
// argument.
const QString& DataSetXML::storedName(const QString& strFieldName)
{
    static const QString strMyKey = QStringLiteral("MyKey");
    if (strFieldName.size() == 3 && strFieldName.compare(QLatin1String("Key"), Qt::CaseInsensitive) == 0)
        return strMyKey;
    return strFieldName;
}

// Existence decides here, not content. With the names A and B, an empty element A is chosen even
// if B holds a value, whereas loadTextField with a definition would go on to B.
QString DataSetXML::firstExistingName(const FieldDef* pFieldDef) const
{
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        if (!strName.isEmpty() && findChild(strName, true) >= 0)
            return strName;
    }
    return QString();
}

// --- Reading ------------------------------------------------------------------------------

QString DataSetXML::loadTextField(const QString& strFieldName)
{
    QM_GUARD_BEGIN
    // An empty name would match the first child element of any name.
    if (strFieldName.isEmpty())
        return QString();
    return childValue(storedName(strFieldName));
    QM_GUARD_END(QString())
}

// The first alternative with a non-empty value wins. With the names A and B, where A is missing or
// empty and B holds "x", the result is "x"; the default text is used only when no name gives a
// value.
QString DataSetXML::loadTextField(FieldDef* pFieldDef)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_WARN_NULL(aFieldDef);
        return QString();
    }
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        if (strName.isEmpty())
            continue;
        const QString strValue = childValue(storedName(strName));
        if (!strValue.isEmpty())
            return strValue;
    }
    return pFieldDef->getDefaultText();
    QM_GUARD_END(QString())
}

QString DataSetXML::getFieldValueString(const QString& strFieldName)
{
    QM_GUARD_BEGIN
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return QString();
    }
    return childValue(strFieldName);
    QM_GUARD_END(QString())
}

// Looks at the first name only, without trying the alternatives. The default text stands in for a
// definition without a name, not for a missing element.
QString DataSetXML::getFieldValueString(int iFieldID)
{
    QM_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
    {
        QM_LOG_ERROR(QStringLiteral("pFieldDef is empty"));
        return QString();
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return pFieldDef->getDefaultText();
    }
    return childValue(strFieldName);
    QM_GUARD_END(QString())
}

// Gives the date as the text stored in the file, without parsing it; loadDateField is the one that
// converts.
QString DataSetXML::loadTimeDateFieldAsString(int iFieldID)
{
    QM_GUARD_BEGIN
    const QString strName = getFirstExistingFieldName(iFieldID);
    if (strName.isEmpty())
        return QString();
    return childValue(strName);
    QM_GUARD_END(QString())
}

// Reads back the ISO 8601 text that saveDateTimeField writes.
QDate DataSetXML::loadDateField(const QString& strFieldName)
{
    QM_GUARD_BEGIN
    if (strFieldName.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("Parameter strFieldName is empty"));
        return QDate();
    }
    return Functions::getDateFromISO8601String(childValue(strFieldName));
    QM_GUARD_END(QDate())
}

// Rich text is held as ordinary element text, so this tries the alternatives in order and takes
// the first non-empty value, as loadTextField does.
QString DataSetXML::loadRichTextField(int iFieldID)
{
    QM_GUARD_BEGIN
    const FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return QString();
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        if (strName.isEmpty())
            continue;
        const QString strValue = childValue(strName);
        if (!strValue.isEmpty())
            return strValue;
    }
    return pFieldDef->getDefaultText();
    QM_GUARD_END(QString())
}

QStringList DataSetXML::loadTextList(int iFieldID, QChar cSeparator)
{
    QM_GUARD_BEGIN
    const QString strName = getFirstExistingFieldName(iFieldID);
    if (strName.isEmpty())
        return QStringList();
    const QDomElement aElement = childElement(strName);
    // The index offers only child elements here. A name that exists but has no element in it is
    // left to the XML interface, which searches from the current node.
    if (aElement.isNull())
        return pXMLInterface->getSubTagValues(aCurrentDomNode, strName, cSeparator);
    return pXMLInterface->getListValues(aElement, cSeparator);
    QM_GUARD_END(QStringList())
}

QStringList DataSetXML::loadTextList2(const QString& strFieldName)
{
    // Must come before the index lookup: childElement with an empty name would return the first
    // element of any name.
    QM_GUARD_BEGIN
    if (strFieldName.isEmpty())
        return pXMLInterface->getSubTagValues(aCurrentDomNode, strFieldName);
    const QDomElement aElement = childElement(strFieldName);
    if (aElement.isNull())
        return QStringList();
    return pXMLInterface->getSubTagValues(aElement);
    QM_GUARD_END(QStringList())
}

// The default is returned for a missing definition and a missing element, and is also handed to
// the conversion for text it cannot use.
int DataSetXML::loadNumberFieldInt(FieldDef* pFieldDef, int iDefault)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_ERROR(QStringLiteral("pFiedDef is NULL"));
        return iDefault;
    }
    // Numbers are written under the first name; a file that stored one under
    // the other alternative (the older name) is read from there.
    const QString strName = firstExistingName(pFieldDef);
    if (strName.isEmpty())
        return iDefault;
    return XMLInterface::intFromText(childValue(strName), iDefault);
    QM_GUARD_END(iDefault)
}

// Works as the integer version does, but a missing definition returns the default without a log
// entry.
double DataSetXML::loadNumberFieldDouble(FieldDef* pFieldDef, double fDefault)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
        return fDefault;
    const QString strName = firstExistingName(pFieldDef);
    if (strName.isEmpty())
        return fDefault;
    return XMLInterface::doubleFromText(childValue(strName), fDefault);
    QM_GUARD_END(fDefault)
}

bool DataSetXML::doesThisFieldExist(const QString& strFieldName)
{
    QM_GUARD_BEGIN
    const QString& strName = storedName(strFieldName);
    if (strName.isEmpty())
        return pXMLInterface->hasSubNode(aCurrentDomNode, strName);
    // Only elements count, and an empty element counts as existing.
    return findChild(strName, true) >= 0;
    QM_GUARD_END(false)
}

QString DataSetXML::getTypeFieldValue()
{
    QM_GUARD_BEGIN
    const QString strName = getFieldName(1);
    if (strName.isEmpty())
        return QString();
    return childValue(strName);
    QM_GUARD_END(QString())
}

int DataSetXML::getNoteID()
{
    // The -1 handed to the conversion is the result for a record without a usable number.
    QM_GUARD_BEGIN
    return XMLInterface::intFromText(childValue(QStringLiteral("NoteID")), -1);
    QM_GUARD_END(-1)
}

// The date belongs to the database, not to this record, so all records of one database report the
// same value. Without a database it is empty.
QString DataSetXML::getCurDocCreatedAsString()
{
    QM_GUARD_BEGIN
    return pDBDatabase ? pDBDatabase->getCreatedTimeDateAsString() : QString();
    QM_GUARD_END(QString())
}

QString DataSetXML::getCurDocLastModifiedAsString()
{
    QM_GUARD_BEGIN
    return pDBDatabase ? pDBDatabase->getLastModifiedTimeDateAsString() : QString();
    QM_GUARD_END(QString())
}

QStringList DataSetXML::getAllFields()
{
    QM_LOG_WARN(QStringLiteral("Method not yet supported for XML."));
    return QStringList();
}

// --- Writing ------------------------------------------------------------------------------
// A definition whose written name is empty (the type item of an XML file) has
// nowhere to go: it is skipped as written. Writing it would make an element
// without a name (an unreadable file) or overwrite the first field element.

bool DataSetXML::saveTextField(const QString& strFieldName, const QString& strValue)
{
    // Success here means that nothing had to be written. The record is left untouched, so an
    // element already holding text for this field keeps it; an empty value does not clear a field.
    QM_GUARD_BEGIN
    if (strValue.isEmpty())
        return true;
    // A caller passing a bare name must supply one, so an empty name is an error here, while the
    // overload taking a definition skips it and reports success.
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    return writeFieldText(storedName(strFieldName), strValue);
    QM_GUARD_END(false)
}

bool DataSetXML::saveTextField(FieldDef* pFieldDef, const QString& strValue)
{
    QM_GUARD_BEGIN
    if (strValue.isEmpty())
        return true;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
        return true;
    return writeFieldText(storedName(strFieldName), strValue);
    QM_GUARD_END(false)
}

bool DataSetXML::saveRichTextField(FieldDef* pFieldDef, const QString& strText)
{
    QM_GUARD_BEGIN
    if (strText.isEmpty())
        return true;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
        return true;
    return writeFieldText(strFieldName, strText);
    QM_GUARD_END(false)
}

bool DataSetXML::saveNameIntoNameField(FieldDef* pFieldDef, const QString& strName)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return true;
    // The abbreviated form is what goes into the file, so a later load returns that and not the
    // full name passed in.
    return saveTextField(pFieldDef, Functions::abbreviateHierName(strName));
    QM_GUARD_END(false)
}

bool DataSetXML::saveNamesIntoNameField(FieldDef* pFieldDef, const QString& strSubTagName,
                                        const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    if (strListNames.isEmpty())
        return true;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    // The abbreviation works in place on the list it is given, so it gets a copy and the caller's
    // list stays as it was.
    QStringList strListAbbreviated = strListNames;
    Functions::abbreviateHierNames(&strListAbbreviated);
    return saveTextList(pFieldDef, strSubTagName, strListAbbreviated, true);
    QM_GUARD_END(false)
}

bool DataSetXML::saveTextList(const QString& strFieldName, const QString& strSubTagName,
                              const QStringList& strListValues, bool bUnused)
{
    Q_UNUSED(bUnused)
    QM_GUARD_BEGIN
    if (strListValues.isEmpty())
        return true;
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    return writeFieldList(strFieldName, strSubTagName, strListValues);
    QM_GUARD_END(false)
}

bool DataSetXML::saveTextList(FieldDef* pFieldDef, const QString& strSubTagName, const QStringList& strListValues,
                              bool bUnused)
{
    Q_UNUSED(bUnused)
    QM_GUARD_BEGIN
    if (strListValues.isEmpty())
        return true;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
        return true;
    return writeFieldList(strFieldName, strSubTagName, strListValues);
    QM_GUARD_END(false)
}

// Omits a value equal to the default, to keep the file small in elements and let absence carry the
// meaning. The reader must therefore pass the same default: 5 saved with default 5 leaves no
// element, and loading it with default 0 would give 0.
bool DataSetXML::saveNumberFieldInt(FieldDef* pFieldDef, int iValue, int iDefault)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    if (iValue == iDefault)
        return deleteField(strFieldName);
    return writeFieldText(strFieldName, QString::number(iValue));
    QM_GUARD_END(false)
}

// Without a default to compare with, the value is written whatever it is, so even 0 gets its
// element and does not depend on the reader's default.
bool DataSetXML::saveNumberFieldInt(FieldDef* pFieldDef, int iValue)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    return writeFieldText(strFieldName, QString::number(iValue));
    QM_GUARD_END(false)
}

// Compares as integers: true with default false becomes 1 against 0 and is written as "1", while
// false with default false writes nothing.
bool DataSetXML::saveNumberFieldBool(FieldDef* pFieldDef, bool bValue, bool bDefault)
{
    QM_GUARD_BEGIN
    return saveNumberFieldInt(pFieldDef, convertBoolToInt(bValue), convertBoolToInt(bDefault));
    QM_GUARD_END(false)
}

bool DataSetXML::saveNumberFieldBool(FieldDef* pFieldDef, bool bValue)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    return writeFieldText(strFieldName, QString::number(convertBoolToInt(bValue)));
    QM_GUARD_END(false)
}

bool DataSetXML::saveNumberFieldDouble(FieldDef* pFieldDef, double fValue, int iDecimals, double fDefault)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    // The comparison is exact and comes before iDecimals is applied. With default 0 and two
    // decimals, 0.001 differs from the default and is still written as an element.
    if (fValue == fDefault)
        return deleteField(strFieldName);
    return writeFieldText(strFieldName, XMLInterface::decimalText(fValue, iDecimals));
    QM_GUARD_END(false)
}

bool DataSetXML::saveNumberFieldDouble(FieldDef* pFieldDef, double fValue, int iDecimals)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    return writeFieldText(strFieldName, XMLInterface::decimalText(fValue, iDecimals));
    QM_GUARD_END(false)
}

bool DataSetXML::saveDateTimeField(FieldDef* pFieldDef, const QDate& aDate, const QTime& aTime)
{
    // Nothing is written only when both parts are missing. A time alone is enough to go on, and
    // midnight counts as a time because a QTime of 00:00 is not null.
    QM_GUARD_BEGIN
    if (!aDate.isValid() && aTime.isNull())
        return true;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strValue = Functions::dateToISO8601String(aDate, aTime);
    const QString strFieldName = pFieldDef->getFieldName(0);
    // A date that formats to an empty string is skipped like an empty value, and that is reported
    // as success.
    if (strValue.isEmpty() || strFieldName.isEmpty())
        return true;
    return writeFieldText(strFieldName, strValue);
    QM_GUARD_END(false)
}

bool DataSetXML::deleteField(const QString& strFieldName)
{
    // Every save starts from a new document: a field not written is absent.
    Q_UNUSED(strFieldName)
    return true;
}

int DataSetXML::convertBoolToInt(bool bValue)
{
    return bValue ? 1 : 0;
}

bool DataSetXML::save()
{
    // The file is written when the database is closed.
    return true;
}

// --- Other operations ---------------------------------------------------------------------

INTERFACE_TYPE DataSetXML::getInterfaceType()
{
    return INTF_XML;
}

bool DataSetXML::isResponseDocument()
{
    return false;
}

QString DataSetXML::getDocumentUniversalID()
{
    return QString();
}

// Values are kept as element text without formatting, so the answer does not depend on the field.
bool DataSetXML::doesRichTextFieldContainPlainTextOnly(int iFieldID)
{
    Q_UNUSED(iFieldID)
    return true;
}

// Makes the sub-element the current node, so that field loads and saves work inside it until it is
// closed. Existing elements are reused unless bAlwaysNew asks for another one. On false, the
// current node and level are unchanged, and the caller must not call closeSubTag, which would
// close an outer tag instead.
bool DataSetXML::openSubTag(const QString& strTagName, bool bCreate, bool bAlwaysNew)
{
    QM_GUARD_BEGIN
    const QDomElement aElement = fieldElement(strTagName, bCreate, bAlwaysNew);
    if (aElement.isNull())
        return false;
    // Each depth has its own index: the record is level 0, a tag opened in it level 1, and one
    // opened inside that level 2. The index of the parent thus remains available for the way back.
    enterNode(aElement, iLevel + 1);
    return true;
    QM_GUARD_END(false)
}

// Closes the innermost open tag whatever name is passed, so calls must pair up with successful
// openSubTag calls in reverse order.
bool DataSetXML::closeSubTag(const QString& strTagName)
{
    Q_UNUSED(strTagName)
    QM_GUARD_BEGIN
    // Never above the record element, so sub-tags nest and an extra close is harmless.
    QDomNode aNode = aCurrentDomNode;
    // A current node that is null or has been detached from the tree has no parent to return to,
    // so the record element takes its place.
    if (aNode.isNull() || aNode.parentNode().isNull())
        aNode = aDomNode;
    else if (aNode != aDomNode)
        aNode = aNode.parentNode();
    // Back to the level below when it is that node's; any other node starts anew.
    const bool bLevelBelow = iLevel > 0 && aLevels[size_t(iLevel - 1)].aParent == aNode;
    // Closing from level 2 goes to level 1 if the index there belongs to the parent node, and that
    // index can be used again. If it belongs to another node, the parent is entered at level 0.
    enterNode(aNode, bLevelBelow ? iLevel - 1 : 0);
    return true;
    QM_GUARD_END(true)
}
