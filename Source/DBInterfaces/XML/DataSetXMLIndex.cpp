// The index of an XML record's fields: the children of the current node by
// name, for reading and for writing them. It holds for one generation of the
// document; the record's own writes carry it over to the next, anything else
// that changes the document leaves it behind and it is built again.

#include "DBInterfaces/XML/DataSetXML.h"

#include "DBInterfaces/XML/XMLInterface.h"
#include "log4cxx/LogMacros.h"

#include <QDomElement>

#include <cstring>

void DataSetXML::enterNode(const QDomNode& aNode, int iNewLevel)
{
    aCurrentDomNode = aNode;
    iLevel = iNewLevel;
    iLastFoundChild = -1;
    if (aLevels.size() <= size_t(iLevel))
        aLevels.resize(size_t(iLevel) + 1);
    ChildIndex& rIndex = aLevels[size_t(iLevel)];
    if (rIndex.aParent != aNode)
    {
        rIndex.aParent = aNode;
        rIndex.iGeneration = NOT_BUILT;
    }
}

uint DataSetXML::hashName(const QString& strName)
{
    // Every unit counts: names that differ only in a few places, such as
    // the numbered lists "Positions1" to "Positions3334" of a large
    // perspective, must not share a probe sequence (a sample of the units
    // gave thousands of them ten hashes, and every look-up walked a cluster
    // of hundreds). Field names are short, so this costs little.
    const int iSize = strName.size();
    const QChar* pUnits = strName.constData();
    uint uHash = uint(iSize);
    for (int i = 0; i < iSize; ++i)
        uHash = uHash * 31u + pUnits[i].unicode();
    return uHash ^ (uHash >> 15);
}

void DataSetXML::fillSlots(ChildIndex* pIndex)
{
    const int iCount = pIndex->aChildren.size();
    int iSlots = 16;
    while (iSlots < 2 * iCount)
        iSlots *= 2;
    pIndex->aSlots.fill(-1, iSlots);
    const uint uMask = uint(iSlots - 1);
    int* pSlots = pIndex->aSlots.data();
    for (int i = 0; i < iCount; ++i)
    {
        uint uSlot = pIndex->aChildren.at(i).uNameHash & uMask;
        while (pSlots[uSlot] >= 0)
            uSlot = (uSlot + 1) & uMask;
        pSlots[uSlot] = i;
    }
}

void DataSetXML::addLastToSlots(ChildIndex* pIndex)
{
    const int iChild = pIndex->aChildren.size() - 1;
    if (pIndex->aSlots.size() < 2 * (iChild + 1))
    {
        fillSlots(pIndex);
        return;
    }
    // Probing from its name's slot it comes after every child of that name.
    const uint uMask = uint(pIndex->aSlots.size() - 1);
    int* pSlots = pIndex->aSlots.data();
    uint uSlot = pIndex->aChildren.at(iChild).uNameHash & uMask;
    while (pSlots[uSlot] >= 0)
        uSlot = (uSlot + 1) & uMask;
    pSlots[uSlot] = iChild;
}

// Asked for by every look-up: the check inline, the build apart from it.
inline DataSetXML::ChildIndex& DataSetXML::currentIndex() const
{
    ChildIndex& rIndex = aLevels[size_t(iLevel)];
    if (rIndex.iGeneration != pXMLInterface->getGeneration())
        buildIndex(&rIndex);
    return rIndex;
}

void DataSetXML::buildIndex(ChildIndex* pIndex) const
{
    // The entries of the record before are overwritten in place: walking a
    // table reuses them record after record (and copies no more handles).
    iLastFoundChild = -1;
    pIndex->aParent = aCurrentDomNode;
    pIndex->iGeneration = pXMLInterface->getGeneration();
    int iCount = 0;
    QDomNode aChild = aCurrentDomNode.firstChild();
    while (!aChild.isNull())
    {
        if (iCount == pIndex->aChildren.size())
            pIndex->aChildren.append(IndexedChild());
        IndexedChild& rEntry = pIndex->aChildren[iCount++];
        rEntry.strName = aChild.nodeName();
        rEntry.uNameHash = hashName(rEntry.strName);
        rEntry.bElement = aChild.isElement();
        rEntry.aNode = aChild;
        aChild = rEntry.aNode.nextSibling();
    }
    pIndex->aChildren.resize(iCount);
    fillSlots(pIndex);
}

void DataSetXML::keepIndexCurrent(quint64 iBefore)
{
    const quint64 iGeneration = pXMLInterface->getGeneration();
    for (int i = 0; i <= iLevel; ++i)
        if (aLevels[size_t(i)].iGeneration == iBefore)
            aLevels[size_t(i)].iGeneration = iGeneration;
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

QDomElement DataSetXML::fieldElement(const QString& strName, bool bCreate, bool bAlwaysNew)
{
    QM_GUARD_BEGIN
    // No index for these: the document's own search and its own warnings.
    if (strName.isEmpty() || aCurrentDomNode.isNull())
        return pXMLInterface->getSubElement(aCurrentDomNode, strName, bCreate, bAlwaysNew);
    if (!bAlwaysNew)
    {
        const int iChild = findChild(strName, true);
        if (iChild >= 0)
            return currentIndex().aChildren.at(iChild).aNode.toElement();
        if (!bCreate)
            return QDomElement();
    }
    ChildIndex& rIndex = currentIndex();
    const quint64 iBefore = pXMLInterface->getGeneration();
    const QDomElement aNew = pXMLInterface->getSubElement(aCurrentDomNode, strName, true, true);
    // Appended as the node's last child: so it goes into the index. A second
    // element of a name (always new) comes after the first, which stays the
    // one found, as in the document. Should it be anywhere else, the index
    // is left behind and built again.
    if (aNew.isNull() || aNew.parentNode() != aCurrentDomNode)
        return aNew;
    IndexedChild aEntry;
    aEntry.strName = strName;
    aEntry.uNameHash = hashName(strName);
    aEntry.aNode = aNew;
    aEntry.bElement = true;
    // A record being written gets its fields one by one: room for those of
    // a person at once, not grown step by step.
    if (rIndex.aChildren.capacity() == 0)
        rIndex.aChildren.reserve(32);
    rIndex.aChildren.append(aEntry);
    addLastToSlots(&rIndex);
    keepIndexCurrent(iBefore);
    return aNew;
    QM_GUARD_END(QDomElement())
}

bool DataSetXML::writeFieldText(const QString& strName, const QString& strValue)
{
    QM_GUARD_BEGIN
    if (aCurrentDomNode.isNull() || strName.isEmpty())
        return pXMLInterface->setSubTagValue(aCurrentDomNode, strName, strValue);
    const QDomElement aElement = fieldElement(strName, true, false);
    const quint64 iBefore = pXMLInterface->getGeneration();
    const bool bOk = pXMLInterface->setElementValue(aElement, strValue);
    keepIndexCurrent(iBefore);
    return bOk;
    QM_GUARD_END(false)
}

bool DataSetXML::writeFieldList(const QString& strName, const QString& strSubTagName, const QStringList& strListValues)
{
    QM_GUARD_BEGIN
    if (aCurrentDomNode.isNull() || strName.isEmpty())
        return pXMLInterface->setSubTagValues(aCurrentDomNode, strName, strSubTagName, strListValues);
    const QDomElement aElement = fieldElement(strName, true, false);
    const quint64 iBefore = pXMLInterface->getGeneration();
    const bool bOk = pXMLInterface->setElementValues(aElement, strSubTagName, strListValues);
    keepIndexCurrent(iBefore);
    return bOk;
    QM_GUARD_END(false)
}
