#include "DBInterfaces/XML/DataSetXML.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QDomElement>

#include <cstring>

DataSetXML::DataSetXML(DBDatabase* pNewDBDatabase, DATA_SET_TYPE eNewDataSetType, const QDomNode& aNewDomNode,
                       const QString& strForm, bool bNew, bool bDirty)
    : DataSet(pNewDBDatabase, eNewDataSetType, bNew, bDirty)
{
    QM_GUARD_BEGIN
    DBDatabaseXML* pDBDatabaseXML = qobject_cast<DBDatabaseXML*>(pNewDBDatabase);
    if (pDBDatabaseXML)
        pXMLInterface = pDBDatabaseXML->getXMLInterface();
    if (!pXMLInterface)
    {
        if (pNewDBDatabase)
            QM_LOG_NULL(pXMLInterface);
        pOwnXMLInterface = std::make_unique<XMLInterface>(nullptr);
        pXMLInterface = pOwnXMLInterface.get();
        bValid = false;
        return;
    }
    if (!aNewDomNode.isNull())
    {
        aDomNode = aNewDomNode;
        aCurrentDomNode = aNewDomNode;
        return;
    }
    const QString strFormName = strForm.isEmpty() ? DataSet::getFormName(pNewDBDatabase, eNewDataSetType) : strForm;
    const QString strTagName = getTAGTypeName(eNewDataSetType);
    if (strTagName.isEmpty())
    {
        QM_LOG_EMPTY(strTagName);
        bValid = false;
        return;
    }
    aDomNode = pXMLInterface->getSubElement(QDomNode(), strTagName, true, bNew);
    aCurrentDomNode = aDomNode;
    saveTextField(getFormFieldName(eNewDataSetType), strFormName);
    QM_GUARD_END_VOID
}

DataSetXML::~DataSetXML() = default;

QString DataSetXML::getTAGTypeName(DATA_SET_TYPE eDataSetType)
{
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
    default:
        break;
    }
    QM_LOG_WARN(QStringLiteral("Unhandled eDataSetType = ") + QString::number(static_cast<int>(eDataSetType)) +
                QStringLiteral(". Assuming: 'item'."));
    return QStringLiteral("Item");
}

void DataSetXML::setDomNode(const QDomNode& aNewDomNode)
{
    aDomNode = aNewDomNode;
    aCurrentDomNode = aNewDomNode;
    currentNodeChanged();
}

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

const QString& DataSetXML::storedName(const QString& strFieldName)
{
    static const QString strMyKey = QStringLiteral("MyKey");
    if (strFieldName.size() == 3 && strFieldName.compare(QLatin1String("Key"), Qt::CaseInsensitive) == 0)
        return strMyKey;
    return strFieldName;
}

QString DataSetXML::firstExistingName(const FieldDef* pFieldDef) const
{
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        if (!strName.isEmpty() && findChild(strName, true) >= 0)
            return strName;
    }
    return QString();
}

uint DataSetXML::hashName(const QString& strName)
{
    // The length and three units: cheap, and enough to tell the field names
    // of one record apart; names that share it are told apart by comparing.
    const int iSize = strName.size();
    if (iSize == 0)
        return 0;
    const QChar* pUnits = strName.constData();
    uint uHash = uint(iSize);
    uHash = uHash * 31u + pUnits[0].unicode();
    uHash = uHash * 31u + pUnits[iSize / 2].unicode();
    uHash = uHash * 31u + pUnits[iSize - 1].unicode();
    return uHash ^ (uHash >> 7);
}

const DataSetXML::ChildIndex& DataSetXML::currentIndex() const
{
    const quint64 iGeneration = pXMLInterface->getGeneration();
    if (pValidIndex && pValidIndex->iGeneration == iGeneration)
        return *pValidIndex;
    ChildIndex& rIndex = aCurrentDomNode == aDomNode ? aRecordIndex : aSubTagIndex;
    pValidIndex = &rIndex;
    if (rIndex.iGeneration == iGeneration && !rIndex.aSlots.isEmpty() && rIndex.aParent == aCurrentDomNode)
        return rIndex;
    // The entries of the record before are overwritten in place: walking a
    // table reuses them record after record (and copies no more handles).
    iLastFoundChild = -1;
    rIndex.aParent = aCurrentDomNode;
    rIndex.iGeneration = iGeneration;
    int iCount = 0;
    QDomNode aChild = aCurrentDomNode.firstChild();
    while (!aChild.isNull())
    {
        if (iCount == rIndex.aChildren.size())
            rIndex.aChildren.append(IndexedChild());
        IndexedChild& rEntry = rIndex.aChildren[iCount++];
        rEntry.strName = aChild.nodeName();
        rEntry.uNameHash = hashName(rEntry.strName);
        rEntry.bElement = aChild.isElement();
        rEntry.aNode = aChild;
        aChild = rEntry.aNode.nextSibling();
    }
    rIndex.aChildren.resize(iCount);
    int iSlots = 16;
    while (iSlots < 2 * rIndex.aChildren.size())
        iSlots *= 2;
    rIndex.aSlots.fill(-1, iSlots);
    const uint uMask = uint(iSlots - 1);
    int* pSlots = rIndex.aSlots.data();
    for (int i = 0; i < rIndex.aChildren.size(); ++i)
    {
        uint uSlot = rIndex.aChildren.at(i).uNameHash & uMask;
        while (pSlots[uSlot] >= 0)
            uSlot = (uSlot + 1) & uMask;
        pSlots[uSlot] = i;
    }
    return rIndex;
}

int DataSetXML::findChild(const QString& strName, bool bElementOnly) const
{
    const ChildIndex& rIndex = currentIndex();
    const QVector<IndexedChild>& aChildren = rIndex.aChildren;
    // The element found last, when it is asked for again (the first element
    // of a name is the answer in both modes).
    if (iLastFoundChild >= 0 && strName.constData() == pLastFoundName && iLastFoundChild < aChildren.size())
    {
        const QString& strFound = aChildren.at(iLastFoundChild).strName;
        if (strFound.size() == strName.size() &&
            std::memcmp(strFound.constData(), strName.constData(), sizeof(QChar) * size_t(strName.size())) == 0)
            return iLastFoundChild;
    }
    // An empty name stands for an element of any name, as in firstChildElement.
    if (strName.isEmpty())
    {
        for (int i = 0; i < aChildren.size(); ++i)
            if (aChildren.at(i).bElement)
                return i;
        return -1;
    }
    const uint uHash = hashName(strName);
    const uint uMask = uint(rIndex.aSlots.size() - 1);
    const int* pSlots = rIndex.aSlots.constData();
    int iNamed = -1;
    for (uint uSlot = uHash & uMask; pSlots[uSlot] >= 0; uSlot = (uSlot + 1) & uMask)
    {
        const IndexedChild& rChild = aChildren.at(pSlots[uSlot]);
        if (rChild.uNameHash != uHash || rChild.strName.size() != strName.size() ||
            std::memcmp(rChild.strName.constData(), strName.constData(), sizeof(QChar) * size_t(strName.size())) != 0)
            continue;
        if (rChild.bElement)
        {
            pLastFoundName = strName.constData();
            iLastFoundChild = pSlots[uSlot];
            return iLastFoundChild;
        }
        if (iNamed < 0)
            iNamed = pSlots[uSlot];
    }
    return bElementOnly ? -1 : iNamed;
}

QDomElement DataSetXML::childElement(const QString& strName) const
{
    const int iChild = findChild(strName, true);
    return iChild < 0 ? QDomElement() : currentIndex().aChildren.at(iChild).aNode.toElement();
}

QDomNode DataSetXML::childElementOrNode(const QString& strName) const
{
    const int iChild = findChild(strName, false);
    return iChild < 0 ? QDomNode() : currentIndex().aChildren.at(iChild).aNode;
}

QString DataSetXML::childValue(const QString& strName) const
{
    // The element of that name, else a node of that name of another kind
    // (as XMLInterface::getSubTagValue reads it).
    if (strName.isEmpty())
        return pXMLInterface->getSubTagValue(aCurrentDomNode, strName);
    const int iChild = findChild(strName, false);
    if (iChild < 0)
        return QString();
    const IndexedChild& rChild = currentIndex().aChildren.at(iChild);
    return rChild.bElement ? XMLInterface::elementText(rChild.aNode) : rChild.aNode.nodeValue();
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

QString DataSetXML::loadTimeDateFieldAsString(int iFieldID)
{
    QM_GUARD_BEGIN
    const QString strName = getFirstExistingFieldName(iFieldID);
    if (strName.isEmpty())
        return QString();
    return childValue(strName);
    QM_GUARD_END(QString())
}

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
    // A list is stored either as sub-elements (this program) or as one text
    // with separators (older files).
    const QDomElement aElement = childElement(strName);
    if (aElement.isNull())
        return pXMLInterface->getSubTagValues(aCurrentDomNode, strName, cSeparator);
    if (!aElement.firstChildElement().isNull())
        return pXMLInterface->getSubTagValues(aElement);
    return XMLInterface::elementText(aElement).split(cSeparator, Qt::SkipEmptyParts);
    QM_GUARD_END(QStringList())
}

QStringList DataSetXML::loadTextList2(const QString& strFieldName)
{
    QM_GUARD_BEGIN
    if (strFieldName.isEmpty())
        return pXMLInterface->getSubTagValues(aCurrentDomNode, strFieldName);
    const QDomElement aElement = childElement(strFieldName);
    if (aElement.isNull())
        return QStringList();
    return pXMLInterface->getSubTagValues(aElement);
    QM_GUARD_END(QStringList())
}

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
    bool bOk = false;
    const int iValue = childValue(strName).toInt(&bOk, 10);
    return bOk ? iValue : iDefault;
    QM_GUARD_END(iDefault)
}

double DataSetXML::loadNumberFieldDouble(FieldDef* pFieldDef, double fDefault)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
        return fDefault;
    const QString strName = firstExistingName(pFieldDef);
    if (strName.isEmpty())
        return fDefault;
    bool bOk = false;
    // QString::toDouble reads the C locale, whatever the user's locale.
    const double fValue = childValue(strName).toDouble(&bOk);
    return bOk ? fValue : fDefault;
    QM_GUARD_END(fDefault)
}

bool DataSetXML::doesThisFieldExist(const QString& strFieldName)
{
    QM_GUARD_BEGIN
    const QString& strName = storedName(strFieldName);
    if (strName.isEmpty())
        return pXMLInterface->hasSubNode(aCurrentDomNode, strName);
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
    QM_GUARD_BEGIN
    bool bOk = false;
    const int iNoteID = childValue(QStringLiteral("NoteID")).toInt(&bOk, 10);
    return bOk ? iNoteID : -1;
    QM_GUARD_END(-1)
}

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
    QM_GUARD_BEGIN
    if (strValue.isEmpty())
        return true;
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    return pXMLInterface->setSubTagValue(aCurrentDomNode, storedName(strFieldName), strValue);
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
    return pXMLInterface->setSubTagValue(aCurrentDomNode, storedName(strFieldName), strValue);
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
    return pXMLInterface->setSubTagValue(aCurrentDomNode, strFieldName, strText);
    QM_GUARD_END(false)
}

bool DataSetXML::saveNameIntoNameField(FieldDef* pFieldDef, const QString& strName)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return true;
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
    return pXMLInterface->setSubTagValues(aCurrentDomNode, strFieldName, strSubTagName, strListValues);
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
    return pXMLInterface->setSubTagValues(aCurrentDomNode, strFieldName, strSubTagName, strListValues);
    QM_GUARD_END(false)
}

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
    return pXMLInterface->setSubTagValueInt(aCurrentDomNode, strFieldName, iValue);
    QM_GUARD_END(false)
}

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
    return pXMLInterface->setSubTagValueInt(aCurrentDomNode, strFieldName, iValue);
    QM_GUARD_END(false)
}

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
    return pXMLInterface->setSubTagValueInt(aCurrentDomNode, strFieldName, convertBoolToInt(bValue));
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
    if (fValue == fDefault)
        return deleteField(strFieldName);
    return pXMLInterface->setSubTagValueDouble(aCurrentDomNode, strFieldName, fValue, iDecimals);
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
    return pXMLInterface->setSubTagValueDouble(aCurrentDomNode, strFieldName, fValue, iDecimals);
    QM_GUARD_END(false)
}

bool DataSetXML::saveDateTimeField(FieldDef* pFieldDef, const QDate& aDate, const QTime& aTime)
{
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
    if (strValue.isEmpty() || strFieldName.isEmpty())
        return true;
    return pXMLInterface->setSubTagValue(aCurrentDomNode, strFieldName, strValue);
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

bool DataSetXML::doesRichTextFieldContainPlainTextOnly(int iFieldID)
{
    Q_UNUSED(iFieldID)
    return true;
}

bool DataSetXML::openSubTag(const QString& strTagName, bool bCreate, bool bAlwaysNew)
{
    QM_GUARD_BEGIN
    // Reading a section finds it in the index; writing one is the document's work.
    const QDomElement aElement = !bCreate && !bAlwaysNew && !strTagName.isEmpty()
                                     ? childElement(strTagName)
                                     : pXMLInterface->getSubElement(aCurrentDomNode, strTagName, bCreate, bAlwaysNew);
    if (aElement.isNull())
        return false;
    aCurrentDomNode = aElement;
    currentNodeChanged();
    return true;
    QM_GUARD_END(false)
}

bool DataSetXML::closeSubTag(const QString& strTagName)
{
    Q_UNUSED(strTagName)
    QM_GUARD_BEGIN
    // Never above the record element, so sub-tags nest and an extra close is harmless.
    if (aCurrentDomNode.isNull() || aCurrentDomNode.parentNode().isNull())
        aCurrentDomNode = aDomNode;
    else if (aCurrentDomNode != aDomNode)
        aCurrentDomNode = aCurrentDomNode.parentNode();
    currentNodeChanged();
    return true;
    QM_GUARD_END(true)
}
