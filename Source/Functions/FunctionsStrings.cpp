// Functions: characters at the ends of strings, string lists and pointer lists.

#include "Functions/Functions.h"

#include "log4cxx/LogMacros.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>

namespace
{
bool isOneOf(QChar c, std::initializer_list<QChar> listChars)
{
    return std::find(listChars.begin(), listChars.end(), c) != listChars.end();
}

// Counts from the front and stops at the first character outside the set: "--a-b" with '-' gives
// 2. An empty text gives 0, and a text made up only of listed characters gives its whole length.
int countLeading(const QString& strText, std::initializer_list<QChar> listChars)
{
    int i = 0;
    const int iLength = strText.length();
    while (i < iLength && isOneOf(strText.at(i), listChars))
        ++i;
    return i;
}

int countTrailing(const QString& strText, std::initializer_list<QChar> listChars)
{
    int i = strText.length();
    // The bound is tested first, so a text that matches throughout ends at i == 0 and never reads
    // at(-1). For "ab--" with '-', i goes from 4 to 2 and the result is 2.
    while (i > 0 && isOneOf(strText.at(i - 1), listChars))
        --i;
    return strText.length() - i;
}

// The one body behind the string forms of eraseLeadingChars/eraseTrailingChars.
void eraseAtEnd(QString* pStr, std::initializer_list<QChar> listChars, bool bLeading)
{
    QM_GUARD_BEGIN
    if (!pStr)
    {
        QM_WARN_NULL(pStr);
        return;
    }
    if (bLeading)
        pStr->remove(0, countLeading(*pStr, listChars));
    else
        pStr->chop(countTrailing(*pStr, listChars));
    QM_GUARD_END_VOID
}

// The same on every entry of a list; only entries that change are written
// back, so that untouched entries keep sharing their data.
void eraseAtEnd(QStringList* pStrList, QChar c, bool bLeading)
{
    QM_GUARD_BEGIN
    if (!pStrList)
    {
        QM_WARN_NULL(pStrList);
        return;
    }
    for (int i = 0; i < pStrList->count(); ++i)
    {
        // Counting goes through at(), which only reads. The non-const operator[] below detaches a
        // list that shares its data, so it is reached only once there is something to cut.
        const int iCount = bLeading ? countLeading(pStrList->at(i), {c}) : countTrailing(pStrList->at(i), {c});
        if (iCount == 0)
            continue;
        if (bLeading)
            (*pStrList)[i].remove(0, iCount);
        else
            (*pStrList)[i].chop(iCount);
    }
    QM_GUARD_END_VOID
}
} // namespace

void Functions::eraseLeadingChars(QString* pStr, QChar c)
{
    eraseAtEnd(pStr, {c}, true);
}

// The characters form a set, not a sequence: with 'a' and 'b', "babax" becomes "x", whatever the
// order or number of them.
void Functions::eraseLeadingChars(QString* pStr, QChar c1, QChar c2)
{
    eraseAtEnd(pStr, {c1, c2}, true);
}

void Functions::eraseLeadingChars(QString* pStr, QChar c1, QChar c2, QChar c3)
{
    eraseAtEnd(pStr, {c1, c2, c3}, true);
}

void Functions::eraseTrailingChars(QString* pStr, QChar c)
{
    eraseAtEnd(pStr, {c}, false);
}

void Functions::eraseTrailingChars(QString* pStr, QChar c1, QChar c2)
{
    eraseAtEnd(pStr, {c1, c2}, false);
}

void Functions::eraseTrailingChars(QString* pStr, QChar c1, QChar c2, QChar c3)
{
    eraseAtEnd(pStr, {c1, c2, c3}, false);
}

// Cuts only at the ends, so "--a-b--" with '-' becomes "a-b". Null is handled here first, so that
// it is reported once and not by both calls below.
void Functions::trim(QString* pStr, QChar c)
{
    QM_GUARD_BEGIN
    if (!pStr)
    {
        QM_WARN_NULL(pStr);
        return;
    }
    if (pStr->isEmpty())
        return;
    eraseLeadingChars(pStr, c);
    eraseTrailingChars(pStr, c);
    QM_GUARD_END_VOID
}

void Functions::eraseLeadingChars(QStringList* pStrList, QChar c)
{
    eraseAtEnd(pStrList, c, true);
}

void Functions::eraseTrailingChars(QStringList* pStrList, QChar c)
{
    eraseAtEnd(pStrList, c, false);
}

// An entry made up of c alone becomes empty but keeps its place, so the number of entries and
// their indexes stay the same. removeEmptyEntries drops such entries where they are unwanted.
void Functions::trim(QStringList* pStrList, QChar c)
{
    QM_GUARD_BEGIN
    if (!pStrList)
    {
        QM_WARN_NULL(pStrList);
        return;
    }
    if (pStrList->isEmpty())
        return;
    eraseLeadingChars(pStrList, c);
    eraseTrailingChars(pStrList, c);
    QM_GUARD_END_VOID
}

// Cuts at the last separator and drops it too: "a/b/c" gives "a/b", and "a/b/" also gives "a/b",
// its last token being empty. Without a separator the whole text is the last token, so the result
// is empty.
QString Functions::removeLastToken(const QString& strText, QChar cSeparator)
{
    QM_GUARD_BEGIN
    const int iPos = strText.lastIndexOf(cSeparator, -1, Qt::CaseSensitive);
    if (iPos < 0)
        return QString();
    return strText.left(iPos);
    QM_GUARD_END(QString())
}

QString Functions::reverseString(const QString& strText)
{
    QM_GUARD_BEGIN
    QString strReversed;
    strReversed.reserve(strText.length());
    for (int i = strText.length() - 1; i >= 0; --i)
        strReversed.append(strText.at(i));
    return strReversed;
    QM_GUARD_END(QString())
}

// Case matters, and one hit is enough. If either text is empty the result is false.
bool Functions::doesStringContainOneOfTheseChars(const QString& strText, const QString& strChars)
{
    QM_GUARD_BEGIN
    if (strText.isEmpty())
        return false;
    for (const QChar c : strChars)
    {
        if (strText.contains(c, Qt::CaseSensitive))
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

void Functions::removeEmptyEntries(QStringList* pStrList)
{
    QM_GUARD_BEGIN
    if (!pStrList)
    {
        QM_WARN_NULL(pStrList);
        return;
    }
    // A null QString compares equal to an empty one, so both kinds go. Entries holding only blanks
    // stay.
    pStrList->removeAll(QString());
    QM_GUARD_END_VOID
}

void Functions::appendCharToStringListEntries(QStringList* pStrList, QChar c)
{
    QM_GUARD_BEGIN
    if (!pStrList)
    {
        QM_WARN_NULL(pStrList);
        return;
    }
    // The loop variable must be a reference, otherwise copies would be changed. Empty entries get
    // the character as well.
    for (QString& rStrEntry : *pStrList)
        rStrEntry.append(c);
    QM_GUARD_END_VOID
}

// Splits entries that contain the separator into entries of their own, in place: {"a;b", "c"} with
// ';' becomes {"a", "b", "c"}. Empty parts are kept, so "a;;b" yields an empty entry in the
// middle.
void Functions::resolveSeparator(QStringList* pStrList, QChar cSeparator)
{
    QM_GUARD_BEGIN
    if (!pStrList)
    {
        QM_WARN_NULL(pStrList);
        return;
    }
    // An empty list joins to an empty text, and splitting that would leave one empty entry instead
    // of none.
    if (pStrList->isEmpty())
        return;
    *pStrList = pStrList->join(cSeparator).split(cSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    QM_GUARD_END_VOID
}

// Order and repeats come from the first list: {"b", "a", "b"} and {"a", "b"} give {"b", "a", "b"}.
QStringList Functions::getCommonEntries(const QStringList& strListFirst, const QStringList& strListSecond)
{
    QM_GUARD_BEGIN
    // A hash of the second list keeps this linear for long member lists.
    const QSet<QString> aSecond(strListSecond.cbegin(), strListSecond.cend());
    QStringList strListCommon;
    for (const QString& strEntry : strListFirst)
    {
        if (aSecond.contains(strEntry))
            strListCommon.append(strEntry);
    }
    return strListCommon;
    QM_GUARD_END(QStringList())
}

// The list must already be in ascending localeAwareCompare order, since the search below relies on
// it.
void Functions::insertEntrySorted(QStringList* pStrList, const QString& strText)
{
    QM_GUARD_BEGIN
    if (!pStrList)
    {
        QM_WARN_NULL(pStrList);
        return;
    }
    // Text that belongs at the end, as when a list is filled in order, costs one comparison. The
    // empty test must come first because last() needs an entry.
    if (pStrList->isEmpty() || strText.localeAwareCompare(pStrList->last()) >= 0)
    {
        pStrList->append(strText);
        return;
    }
    // Binary search; when it ends without a match, iLow is the index of the first greater entry.
    // Inserting "d" into {"a", "c", "e"}: the middle 1 ("c") moves iLow to 2, the middle 2 ("e")
    // moves iHigh to 1, and "d" goes in at 2.
    int iLow = 0;
    int iHigh = pStrList->count() - 1;
    while (iLow <= iHigh)
    {
        const int iMiddle = iLow + (iHigh - iLow) / 2;
        const int iCompare = strText.localeAwareCompare(pStrList->at(iMiddle));
        if (iCompare == 0)
        {
            pStrList->insert(iMiddle + 1, strText);
            return;
        }
        if (iCompare > 0)
            iLow = iMiddle + 1;
        else
            iHigh = iMiddle - 1;
    }
    pStrList->insert(iLow, strText);
    QM_GUARD_END_VOID
}

// Compares addresses only, never what they point to. A null held by both lists counts as common.
bool Functions::areThereCommonPointers(const QList<void*>& listFirst, const QList<void*>& listSecond)
{
    QM_GUARD_BEGIN
    if (listFirst.isEmpty() || listSecond.isEmpty())
        return false;
    const QSet<void*> aSecond(listSecond.cbegin(), listSecond.cend());
    for (void* p : listFirst)
    {
        if (aSecond.contains(p))
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

bool Functions::addLists(QList<void*>* pListTarget, const QList<void*>& listSource, bool bUnused)
{
    QM_GUARD_BEGIN
    Q_UNUSED(bUnused)
    if (!pListTarget)
    {
        QM_WARN_NULL(pListTarget);
        return false;
    }
    // The set grows along with the target, so a pointer repeated in the source is appended once:
    // {A} plus {B, B, A} becomes {A, B}. Repeats already in the target stay, and new pointers keep
    // the source's order.
    QSet<void*> aHeld(pListTarget->cbegin(), pListTarget->cend());
    for (void* p : listSource)
    {
        if (!aHeld.contains(p))
        {
            aHeld.insert(p);
            pListTarget->append(p);
        }
    }
    return true;
    QM_GUARD_END(false)
}
