// Fills item collections of 10,000 and 100,000 items in sort order (the
// loading case), in reverse and in random order, then searches them by sort
// key, by identity and by name, and prints the times. The random and
// reverse fills are the ones a quadratic insertion would give away.

#include "ItemGroup/ItemGroup.h"
#include "ItemGroup/SortKeyOrder.h"
#include "Items/Item.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace
{
QTextStream& out()
{
    // Created at the first call and kept until the program ends, so output may stay in its buffer
    // until runOnce flushes it.
    static QTextStream aStream(stdout);
    return aStream;
}

// Names like a directory: last names with case and accent variants and
// many duplicates, followed by a number.
QStringList makeNames(int iCount)
{
    const QStringList strListStems{"Müller", "mueller", "Meier", "MEIER", "Schmidt", "Émile", "Emil", "Zoë",
                                   "Ølsen", "Nuñez", "Åberg", "abel", "Brandt", "Çelik", "Dvořák", "Łukasz"};
    // The fixed seed gives the same names in each run, which keeps the times comparable.
    QRandomGenerator aRandom(12345);
    QStringList strList;
    strList.reserve(iCount);
    for (int i = 0; i < iCount; ++i)
        strList.append(strListStems.at(aRandom.bounded(strListStems.size())) + QLatin1Char(' ')
                       + QString::number(aRandom.bounded(iCount)));
    return strList;
}

double msSince(const QElapsedTimer& rTimer)
{
    // Nanoseconds divided by a million keep the fraction: 1,500,000 ns become 1.5 ms.
    return double(rTimer.nsecsElapsed()) / 1.0e6;
}

// The items are created once and shared as plain pointers by the vectors and groups below. They
// must outlive every group that holds them, so they are deleted at the very end.
void runOnce(int iCount)
{
    const QStringList strListNames = makeNames(iCount);
    std::vector<Item*> aItems;
    aItems.reserve(iCount);
    for (const QString& strName : strListNames)
        aItems.push_back(new Item(strName, ORGA_ITEM_MATERIAL, nullptr));

    std::vector<Item*> aSorted = aItems;
    // Uses the order the look-ups by sort key depend on. Items with equal keys keep the order in
    // which they were created.
    std::stable_sort(aSorted.begin(), aSorted.end(), [](const Item* pA, const Item* pB) {
        return SortKeyOrder::compare(pA->getSortKey(), pB->getSortKey()) < 0;
    });
    std::vector<Item*> aReversed(aSorted.rbegin(), aSorted.rend());

    struct Fill
    {
        const char* pName;
        const std::vector<Item*>* pOrder;
    };
    const Fill aFills[] = {{"sorted", &aSorted}, {"reversed", &aReversed}, {"random", &aItems}};
    for (const Fill& rFill : aFills)
    {
        // A new group for each fill, so each starts empty. Space is reserved before the timer
        // starts and is not part of the time.
        ItemGroup aGroup(nullptr);
        aGroup.reserve(iCount);
        QElapsedTimer aTimer;
        aTimer.start();
        for (Item* pItem : *rFill.pOrder)
            aGroup.insert(pItem, true);
        // The negative width pads the name on the right to eight characters, so "sorted" gets two
        // spaces and the columns line up.
        out() << QStringLiteral("%1 items, fill %2 (insert with check): %3 ms\n")
                     .arg(iCount)
                     .arg(QLatin1String(rFill.pName), -8)
                     .arg(msSince(aTimer), 0, 'f', 1);
        // Items with equal names are still different items, so the check made by insert must not
        // drop any of them. A mismatch is printed but does not change the exit code.
        if (aGroup.count() != iCount)
            out() << QStringLiteral("  ERROR: %1 members instead of %2\n").arg(aGroup.count()).arg(iCount);
    }

    ItemGroup aGroup(nullptr);
    // Filled from one list before the timer starts; the searches and the removal below work on
    // this group.
    aGroup.insert(QList<Item*>(aItems.begin(), aItems.end()), false);
    QElapsedTimer aTimer;

    aTimer.start();
    int iFound = 0;
    for (const QString& strName : strListNames)
        iFound += aGroup.getItemBySortKey(strName, nullptr) ? 1 : 0;
    // One arg call replaces both places marked %1, so the count is passed once and the time
    // follows as %2.
    out() << QStringLiteral("%1 items, %1 look-ups by sort key: %2 ms (%3 found)\n")
                 .arg(iCount)
                 .arg(msSince(aTimer), 0, 'f', 1)
                 .arg(iFound);

    aTimer.start();
    iFound = 0;
    for (const Item* pItem : aItems)
        iFound += aGroup.hasMember(pItem) ? 1 : 0;
    out() << QStringLiteral("%1 items, %1 membership tests: %2 ms (%3 found)\n")
                 .arg(iCount)
                 .arg(msSince(aTimer), 0, 'f', 1)
                 .arg(iFound);

    aTimer.start();
    iFound = 0;
    // Spreads 100 names evenly over the list: with 10,000 items the step is 100 and the indexes
    // run from 0 to 9900. A count below 100 would make the step 0 and repeat the first name.
    for (int i = 0; i < 100; ++i)
        iFound += aGroup.getItemByName(strListNames.at(i * (iCount / 100)), Qt::CaseInsensitive) ? 1 : 0;
    out() << QStringLiteral("%1 items, 100 look-ups by name (linear): %2 ms (%3 found)\n")
                 .arg(iCount)
                 .arg(msSince(aTimer), 0, 'f', 1)
                 .arg(iFound);

    aTimer.start();
    // Removes the items at even indexes of the creation order, which is random with respect to the
    // sort order. Of 10,000 items 5,000 should be left.
    for (int i = 0; i < iCount; i += 2)
        aGroup.remove(QString(), aItems.at(size_t(i)));
    out() << QStringLiteral("%1 items, remove every second: %2 ms (%3 left)\n")
                 .arg(iCount)
                 .arg(msSince(aTimer), 0, 'f', 1)
                 .arg(aGroup.count());
    out().flush();

    // Empties the group before the items are deleted, because the group itself is destroyed only
    // when the function returns.
    aGroup.clear();
    qDeleteAll(aItems);
}
} // namespace

int main(int argc, char** argv)
{
    // Has to happen before QApplication is constructed, which chooses its platform plugin then. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aApplication(argc, argv);
    for (int iCount : {10000, 100000})
        runOnce(iCount);
    return 0;
}
