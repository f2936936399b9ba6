#include "ItemGroup/SortKeyOrder.h"

#include <QVector>

namespace
{
// The folded form of every UTF-16 code unit, built once. Surrogates stay as
// they are: a key's letter is one code unit, and a pair is never split into
// something else.
const QVector<ushort>& foldTable()
{
    static const QVector<ushort> aTable = [] {
        QVector<ushort> aNewTable(0x10000);
        for (int iUnit = 0; iUnit < 0x10000; ++iUnit)
        {
            const QChar cUnit(static_cast<ushort>(iUnit));
            ushort uFolded = static_cast<ushort>(iUnit);
            if (!cUnit.isSurrogate())
            {
                QChar cBase = cUnit;
                if (cUnit.decompositionTag() == QChar::Canonical)
                {
                    const QString strDecomposed = QString(cUnit).normalized(QString::NormalizationForm_D);
                    if (!strDecomposed.isEmpty() && !strDecomposed.at(0).isSurrogate())
                        cBase = strDecomposed.at(0);
                }
                uFolded = cBase.toLower().unicode();
            }
            aNewTable[iUnit] = uFolded;
        }
        // Folding a folded unit must give it back unchanged: the letter
        // counts hold folded letters and fold them again on look-up.
        for (int iUnit = 0; iUnit < 0x10000; ++iUnit)
        {
            int iGuard = 0;
            while (aNewTable.at(aNewTable.at(iUnit)) != aNewTable.at(iUnit) && ++iGuard < 8)
                aNewTable[iUnit] = aNewTable.at(aNewTable.at(iUnit));
        }
        return aNewTable;
    }();
    return aTable;
}

// For every code unit whether it folds here unlike its case-folded form.
const unsigned char* foldsApartTable()
{
    static const QVector<unsigned char> aTable = [] {
        const QVector<ushort>& aFolds = foldTable();
        QVector<unsigned char> aNewTable(0x10000);
        for (int iUnit = 0; iUnit < 0x10000; ++iUnit)
        {
            const QChar cUnit(static_cast<ushort>(iUnit));
            aNewTable[iUnit] = (cUnit.isSurrogate() || aFolds.at(iUnit) != aFolds.at(cUnit.toCaseFolded().unicode()))
                                   ? 1
                                   : 0;
        }
        return aNewTable;
    }();
    return aTable.constData();
}
} // namespace

bool SortKeyOrder::foldsWithCase(const QString& strText)
{
    static const unsigned char* const pTable = foldsApartTable();
    const ushort* pUnits = reinterpret_cast<const ushort*>(strText.constData());
    for (int i = 0, iSize = strText.size(); i < iSize; ++i)
        if (pTable[pUnits[i]])
            return false;
    return true;
}

QString SortKeyOrder::caseKey(const QString& strText)
{
    // The comparison folds unit by unit, a surrogate pair as its code point:
    // every surrogate unit gets the placeholder, so a pair folds as a whole.
    QString strKey(strText.size(), Qt::Uninitialized);
    QChar* pKey = strKey.data();
    for (const QChar cUnit : strText)
        *pKey++ = cUnit.isSurrogate() ? QChar(0xD800) : cUnit.toCaseFolded();
    return strKey;
}

ushort SortKeyOrder::fold(QChar cUnit)
{
    return foldTable().at(cUnit.unicode());
}

QChar SortKeyOrder::letterOf(const QString& strKey)
{
    if (strKey.isEmpty())
        return QChar();
    return QChar(fold(strKey.at(0)));
}

int SortKeyOrder::compareLetters(QChar cLetterA, QChar cLetterB)
{
    return int(cLetterA.unicode()) - int(cLetterB.unicode());
}

int SortKeyOrder::compare(const QString& strKeyA, const QString& strKeyB)
{
    const QVector<ushort>& aTable = foldTable();
    const QChar* pA = strKeyA.constData();
    const QChar* pB = strKeyB.constData();
    const int iLengthA = strKeyA.size();
    const int iLengthB = strKeyB.size();
    const int iCommon = qMin(iLengthA, iLengthB);
    // Identical units are equal on every level: the comparison starts behind
    // the identical beginning (keys of one collection often share a long one,
    // such as the upper levels of department paths).
    int iStart = 0;
    while (iStart < iCommon && pA[iStart] == pB[iStart])
        ++iStart;
    const ushort* pTable = aTable.constData();
    for (int i = iStart; i < iCommon; ++i)
    {
        const ushort uA = pTable[pA[i].unicode()];
        const ushort uB = pTable[pB[i].unicode()];
        if (uA != uB)
            return int(uA) - int(uB);
    }
    if (iLengthA != iLengthB)
        return iLengthA - iLengthB;

    for (int i = iStart; i < iCommon; ++i)
    {
        const ushort uA = pA[i].toLower().unicode();
        const ushort uB = pB[i].toLower().unicode();
        if (uA != uB)
            return int(uA) - int(uB);
    }
    for (int i = iStart; i < iCommon; ++i)
    {
        if (pA[i] != pB[i])
            return int(pA[i].unicode()) - int(pB[i].unicode());
    }
    return 0;
}
