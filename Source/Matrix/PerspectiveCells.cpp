// A perspective's cells in storage: the position lists "Positions1",
// "Positions2", ... (the base name is the catalogue's name of field 26),
// each of at most 30 entries, one entry per cell holding an item.

#include "Matrix/Perspective.h"

#include "DBInterfaces/DataSet.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/PerspectiveLoadIndex.h"
#include "Matrix/Perspectives.h"
#include "log4cxx/LogMacros.h"

#include <QVarLengthArray>

#include <memory>

namespace
{
const int FIELD_POSITIONS = 26;

// The third part of an entry "row;column;kind;...": the universal ID of an
// item cell. Empty when the entry has fewer parts.
QStringView thirdPart(const QString& strEntry)
{
    const int iFirst = strEntry.indexOf(QLatin1Char(';'));
    const int iSecond = iFirst < 0 ? -1 : strEntry.indexOf(QLatin1Char(';'), iFirst + 1);
    if (iSecond < 0)
        return QStringView();
    const int iThird = strEntry.indexOf(QLatin1Char(';'), iSecond + 1);
    return QStringView(strEntry).mid(iSecond + 1, (iThird < 0 ? strEntry.size() : iThird) - iSecond - 1);
}
} // namespace

int Perspective::getCoordinateLimit() const
{
    if (pLoadIndex)
        return pLoadIndex->getCoordinateLimit();
    if (const Perspectives* pPerspectives = getPerspectives())
        if (const PerspectiveLoadIndex* pIndex = pPerspectives->getLoadIndex())
            return pIndex->getCoordinateLimit();
    return PerspectiveLoadIndex::computeCoordinateLimit(pOrgaDB);
}

bool Perspective::loadMatrixItems(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return false;
    }
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    const QString strBaseName = pDataSet->getFieldName(FIELD_POSITIONS);
    if (strBaseName.isEmpty())
    {
        QM_LOG_EMPTY(strBaseName);
        return false;
    }
    // The collection's index while it loads, else one for this read.
    std::unique_ptr<PerspectiveLoadIndex> pOwnIndex;
    const Perspectives* pPerspectives = getPerspectives();
    pLoadIndex = pPerspectives ? pPerspectives->getLoadIndex() : nullptr;
    if (!pLoadIndex)
    {
        pOwnIndex.reset(new PerspectiveLoadIndex(pOrgaDB));
        pLoadIndex = pOwnIndex.get();
    }
    // An entry that cannot be read is skipped (with its warning); the
    // perspective keeps every other cell.
    for (int n = 1; pDataSet->doesThisFieldExist(strBaseName + QString::number(n)); ++n)
    {
        const QStringList strListEntries = pDataSet->loadTextList2(strBaseName + QString::number(n));
        // The items of a large database lie far apart in memory: the list's
        // look-ups are announced first, so that they are fetched together.
        QVarLengthArray<uint, 32> aHashes;
        for (const QString& strEntry : strListEntries)
            aHashes.append(pLoadIndex->prefetchPlace(thirdPart(strEntry)));
        for (const uint uHash : qAsConst(aHashes))
            pLoadIndex->prefetchUnits(uHash);
        for (const QString& strEntry : strListEntries)
            loadMatrixItem(strEntry);
    }
    pLoadIndex = nullptr;
    return true;
    QM_GUARD_END(false)
}

bool Perspective::loadMatrixItem(const QString& strEncodedItem)
{
    QM_GUARD_BEGIN
    if (strEncodedItem.isEmpty())
        return false;
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    const QVector<QStringRef> aListParts = strEncodedItem.splitRef(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (aListParts.size() < 3)
    {
        QM_LOG_WARN(QStringLiteral("strEncodedItem is invalid: ") + strEncodedItem);
        return false;
    }
    // Unreadable numbers count as 0.
    const int iRow = aListParts.at(0).toInt();
    const int iColumn = aListParts.at(1).toInt();
    // The matrix grows to take any cell: a number that no database fills
    // would only exhaust the memory.
    const int iLimit = getCoordinateLimit();
    if (iRow > iLimit || iColumn > iLimit)
    {
        QM_LOG_WARN(QStringLiteral("strEncodedItem lies beyond what the database can fill and is skipped: ") +
                    strEncodedItem);
        return false;
    }
    std::unique_ptr<MatrixItem> pMatrixItem(new MatrixItem(aListParts, pOrgaDB, pLoadIndex));
    if (!pMatrixItem->isValid())
    {
        QM_LOG_WARN(QStringLiteral("strEncodedItem names nothing that exists and is skipped: ") + strEncodedItem);
        return false;
    }
    if (!aMatrix.put(pMatrixItem.get(), Cell(iRow, iColumn)))
        return false;
    pMatrixItem.release();
    return true;
    QM_GUARD_END(false)
}

bool Perspective::saveItemPositions(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_ERROR("pDataSet is NULL");
        return false;
    }
    const QString strBaseName = pDataSet->getFieldName(FIELD_POSITIONS);
    // The lists of the last save go first: fewer cells write fewer lists.
    for (int n = 1; !strBaseName.isEmpty() && pDataSet->doesThisFieldExist(strBaseName + QString::number(n)); ++n)
        pDataSet->deleteField(strBaseName + QString::number(n));
    return aMatrix.saveItemPositions(pDataSet);
    QM_GUARD_END(false)
}
