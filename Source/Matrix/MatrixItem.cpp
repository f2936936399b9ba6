// A matrix cell: its construction, its stored form and its texts.

#include "Matrix/MatrixItem.h"

#include "International/Countries.h"
#include "International/Country.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "Items/Item.h"
#include "Functions/SlotPool.h"
#include "Matrix/PerspectiveLoadIndex.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QColor>
#include <QPixmap>

namespace
{
const QString& keywordPrefix()
{
    static const QString strPrefix = QStringLiteral("Keyword:");
    return strPrefix;
}

const QString& categoryPrefix()
{
    static const QString strPrefix = QStringLiteral("Category:");
    return strPrefix;
}

// A part that is a decimal number, else -1.
int idOf(const QStringRef& rPart)
{
    if (rPart.isEmpty())
        return -1;
    bool bOk = false;
    const int iId = rPart.toInt(&bOk, 10);
    return bOk ? iId : -1;
}

// The writer always makes six parts: a ';' in the fourth (label, tag path
// or sort key) splits it, and the parts around it are rejoined. Entries of
// six parts or fewer stay as they are. The parts lie in one text, so the
// rejoined fourth part is the text from the fourth to the third from last.
QVector<QStringRef> rejoinFourthPart(const QVector<QStringRef>& aListParts)
{
    const int n = aListParts.size();
    if (n <= 6)
        return aListParts;
    QVector<QStringRef> aListJoined = aListParts.mid(0, 3);
    const QStringRef& rFirst = aListParts.at(3);
    const QStringRef& rLast = aListParts.at(n - 3);
    aListJoined.append(rFirst.string()->midRef(rFirst.position(), rLast.position() + rLast.size() - rFirst.position()));
    aListJoined.append(aListParts.at(n - 2));
    aListJoined.append(aListParts.at(n - 1));
    return aListJoined;
}
} // namespace

namespace
{
SlotPool& itemPool()
{
    // Never destroyed: items of matrices that outlive the statics of this
    // file (in other statics) may still be given back. A clear of the last
    // grid keeps the memory of up to 16 MiB of items (230,000) for the
    // fill that usually follows: given back, the heap merged it and gave
    // its pages back to the system within the clear, and the fill made
    // the system find and clear them again, a time that varied from one
    // clear to the next by a factor of two.
    static SlotPool* pPool = new SlotPool(sizeof(MatrixItem), 16 * 1024 * 1024);
    return *pPool;
}
} // namespace

void* MatrixItem::operator new(std::size_t iSize)
{
    if (iSize != sizeof(MatrixItem))
        return ::operator new(iSize);
    return itemPool().allocate();
}

void MatrixItem::operator delete(void* pItem, std::size_t iSize)
{
    if (iSize != sizeof(MatrixItem))
    {
        ::operator delete(pItem);
        return;
    }
    itemPool().release(pItem);
}

const SlotPool& MatrixItem::memory()
{
    return itemPool();
}

MatrixItem::MatrixItem(Item* pNewItem) : QObject(nullptr), pItem(pNewItem)
{
    if (!pItem)
    {
        QM_LOG_WARN("pItem is NULL");
        bValid = false;
    }
}

MatrixItem::MatrixItem(Tag* pNewTag) : QObject(nullptr), pTag(pNewTag)
{
    if (!pTag)
    {
        QM_LOG_WARN("pTag is NULL");
        bValid = false;
    }
}

MatrixItem::MatrixItem(const QString& strNewLabel, Country* pNewCountry)
    : QObject(nullptr), strLabel(strNewLabel), pCountry(pNewCountry)
{
    if (strLabel.isEmpty())
    {
        QM_LOG_WARN("strLabel is empty");
        bValid = false;
    }
}

MatrixItem::MatrixItem(const QString& strNewLabel, Language* pNewLanguage)
    : QObject(nullptr), strLabel(strNewLabel), pLanguage(pNewLanguage)
{
    if (strLabel.isEmpty())
    {
        QM_LOG_WARN("strLabel is empty");
        bValid = false;
    }
}

MatrixItem::MatrixItem(const QStringList& strListParts, OrganizationDB* pOrgaDB, const PerspectiveLoadIndex* pIndex)
    : QObject(nullptr)
{
    QM_GUARD_BEGIN
    const QString strEntry = strListParts.join(QLatin1Char(';'));
    decode(strEntry.splitRef(QLatin1Char(';'), Qt::KeepEmptyParts), pOrgaDB, pIndex);
    QM_GUARD_END_VOID
}

MatrixItem::MatrixItem(const QVector<QStringRef>& aListParts, OrganizationDB* pOrgaDB, const PerspectiveLoadIndex* pIndex)
    : QObject(nullptr)
{
    QM_GUARD_BEGIN
    decode(aListParts, pOrgaDB, pIndex);
    QM_GUARD_END_VOID
}

MatrixItem::~MatrixItem()
{
    clearMemberLists();
}

void MatrixItem::decode(const QVector<QStringRef>& aListGiven, OrganizationDB* pOrgaDB, const PerspectiveLoadIndex* pIndex)
{
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB must not be NULL");
        bValid = false;
        return;
    }
    const QVector<QStringRef> aListParts = rejoinFourthPart(aListGiven);
    const int iParts = aListParts.size();
    if (iParts >= 4)
        strLabel = aListParts.at(3).toString();
    if (iParts >= 5)
    {
        const int iCountry = idOf(aListParts.at(4));
        if (iCountry > 0)
            pCountry = Countries::getCountry(iCountry);
    }
    if (iParts >= 6)
    {
        const int iLanguage = idOf(aListParts.at(5));
        if (iLanguage > 0)
            pLanguage = Languages::getLanguage(iLanguage);
    }
    if (iParts < 3)
    {
        bValid = false;
        return;
    }
    const QStringRef& rKind = aListParts.at(2);
    if (rKind.isEmpty())
        return; // a label, country or language cell
    if (rKind.compare(categoryPrefix(), Qt::CaseInsensitive) == 0)
    {
        if (strLabel.isEmpty())
        {
            QM_LOG_ERROR("A category tag shall be loaded but strCategory is empty");
            bValid = false;
            return;
        }
        pTag = pOrgaDB->getCategory(strLabel, false);
    }
    else if (rKind.compare(keywordPrefix(), Qt::CaseInsensitive) == 0)
    {
        if (strLabel.isEmpty())
        {
            QM_LOG_ERROR("A keyword tag shall be loaded but strCategory is empty");
            bValid = false;
            return;
        }
        pTag = pOrgaDB->getKeyword(strLabel, false);
    }
    else
    {
        pItem = pIndex ? pIndex->getItemByUniversalID(QStringView(rKind))
                       : pOrgaDB->getItemByUniversalID(rKind.toString());
        if (!pItem && !strLabel.isEmpty())
            pItem = pOrgaDB->getItemBySortKey(strLabel);
        // An item that is gone leaves a label cell showing its sort key.
        return;
    }
    // A tag of the path that is already deleted counts as gone.
    if (pTag && pTag->isDeleted())
        pTag = nullptr;
    if (!pTag)
        bValid = false;
}

QString MatrixItem::encode(int iRow, int iColumn) const
{
    QM_GUARD_BEGIN
    QString strEntry = QString::number(iRow) + QLatin1Char(';') + QString::number(iColumn);
    if (pTag)
    {
        strEntry += QLatin1Char(';') + (pTag->isKeyword() ? keywordPrefix() : categoryPrefix()) + QLatin1Char(';') +
                    pTag->getTagPathAsString();
    }
    else if (pItem)
    {
        // An empty third part would read back as a label: an item without a
        // universal ID is found again by its sort key.
        const QString strUNID = pItem->getUNID();
        strEntry += QLatin1Char(';') + (strUNID.isEmpty() ? sortKeyMarker() : strUNID) + QLatin1Char(';') +
                    pItem->getSortKey();
    }
    else
    {
        strEntry += QStringLiteral(";;") + strLabel;
    }
    strEntry += QLatin1Char(';') + (pCountry ? QString::number(pCountry->getId()) : QStringLiteral("0"));
    strEntry += QLatin1Char(';') + (pLanguage ? QString::number(pLanguage->getId()) : QString());
    return strEntry;
    QM_GUARD_END(QString())
}

QString MatrixItem::getKey() const
{
    QM_GUARD_BEGIN
    if (pTag)
        return pTag->getTagPathAsString();
    if (pItem)
        return pItem->getSortKey();
    return QString();
    QM_GUARD_END(QString())
}

QString MatrixItem::getItemUniversalID() const
{
    return pItem ? pItem->getUNID() : QString();
}

quint64& MatrixItem::selectionChanges()
{
    static quint64 iChanges = 0;
    return iChanges;
}

int MatrixItem::getOrgaItemType() const
{
    return pItem ? static_cast<int>(pItem->getItemType()) : 0;
}

bool MatrixItem::isKeywordItem() const
{
    QM_GUARD_BEGIN
    return pTag && pTag->isKeyword();
    QM_GUARD_END(false)
}

bool MatrixItem::isCategoryItem() const
{
    QM_GUARD_BEGIN
    return pTag && !pTag->isKeyword();
    QM_GUARD_END(false)
}

bool MatrixItem::showsThis(const void* pVoid) const
{
    if (!pVoid)
    {
        QM_LOG_WARN("pVoid is NULL");
        return false;
    }
    return pVoid == static_cast<const void*>(pItem) || pVoid == static_cast<const void*>(pTag);
}

void MatrixItem::setBackgroundColor(const QColor& aColor)
{
    QM_GUARD_BEGIN
    if (pItem)
        pItem->setBkdColor(aColor);
    QM_GUARD_END_VOID
}

bool MatrixItem::dropPicture(const QPixmap& aPixmap)
{
    QM_GUARD_BEGIN
    return pItem && pItem->setNewPhoto(aPixmap);
    QM_GUARD_END(false)
}

bool MatrixItem::speaksOneOfTheseLanguages(const QList<Language*>& aListLanguages) const
{
    QM_GUARD_BEGIN
    if (pItem)
        return pItem->speaksOneOfTheseLanguages(aListLanguages, false);
    if (pLanguage && !pTag)
        return aListLanguages.contains(pLanguage);
    return false;
    QM_GUARD_END(false)
}

bool MatrixItem::belongsToOneOfTheseCountries(const QList<Country*>& aListCountries) const
{
    QM_GUARD_BEGIN
    if (pItem)
        return pItem->belongsToOneOfTheseCountries(aListCountries, false);
    if (pCountry && !pTag)
        return aListCountries.contains(pCountry);
    return false;
    QM_GUARD_END(false)
}

QString MatrixItem::getPopupLabel() const
{
    try
    {
        if (pTag)
            return (pTag->isKeyword() ? tr("Keyword") : tr("Category")) + QStringLiteral(": '") +
                   pTag->getTagPathAsString() + QLatin1Char('\'');
        if (pItem)
            return pItem->getPopupLabel(false);
        if (pCountry)
            return tr("Country: ") + strLabel;
        if (pLanguage)
            return tr("Language: ") + strLabel;
        return strLabel;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return QStringLiteral("Error");
    }
}
