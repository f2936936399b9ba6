/*
 * Draws a tree as a flat list of nodes and turns such a list into departments of a database. All
 * random values come from one generator in a fixed order, so an added or moved draw changes every
 * name and branch after it. A parent stands before its children in the list, which lets
 * buildDepartmentTree() find it by index among the departments it has already made.
 */
#include "BenchTree.h"

#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QRandomGenerator>

namespace BenchTree
{
QString filler(QRandomGenerator* pRandom, int iMaxLength)
{
    // Six blanks among 32 characters: on average about one character in five is a blank.
    static const QString strLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz      ");
    QString strText;
    // The bound is exclusive, hence the + 1; a length of 0 is possible.
    const int iLength = int(pRandom->bounded(iMaxLength + 1));
    for (int i = 0; i < iLength; ++i)
        strText += strLetters.at(int(pRandom->bounded(strLetters.size())));
    return strText;
}

QVector<Node> shape(QRandomGenerator* pRandom, int iCount, const QString& strShape, const QString& strPrefix)
{
    QVector<Node> aNodes;
    aNodes.reserve(iCount);
    auto create = [&](int iParent, int iDepth) {
        const QString strName = strPrefix + QStringLiteral("%1 ").arg(aNodes.size()) + filler(pRandom, 28);
        aNodes.append(Node{iParent, iDepth, strName.trimmed()});
    };
    if (strShape == QLatin1String("wide") || strShape == QLatin1String("deep"))
    {
        const bool bDeep = strShape == QLatin1String("deep");
        // The first node is made even when iCount is 0. In "deep", node n then hangs below node n
        // - 1 at depth n, without regard to MAX_DEPTH.
        create(-1, 0);
        while (aNodes.size() < iCount)
            create(bDeep ? aNodes.size() - 1 : 0, bDeep ? aNodes.size() : 1);
        return aNodes;
    }
    const int iTop = 3 + int(pRandom->bounded(6));
    for (int i = 0; i < iTop && aNodes.size() < iCount; ++i)
        create(-1, 0);
    // The list serves as its own queue: nodes appended here are visited later in the same loop.
    for (int iNext = 0; iNext < aNodes.size() && aNodes.size() < iCount; ++iNext)
    {
        // Nodes come in order of depth, so the first one at the limit means that no shallower one
        // is left. The result can then be smaller than iCount.
        if (aNodes.at(iNext).iDepth >= MAX_DEPTH)
            break;
        const int iChildren = 3 + int(pRandom->bounded(6));
        for (int i = 0; i < iChildren && aNodes.size() < iCount; ++i)
            create(iNext, aNodes.at(iNext).iDepth + 1);
    }
    return aNodes;
}

QVector<Department*> buildDepartmentTree(OrganizationDB* pOrgaDB, int iCount, const QString& strShape)
{
    QRandomGenerator aRandom(SEED);
    pOrgaDB->bLoading = true;
    QVector<Person*> aManagers;
    for (int i = 0; i < 997; ++i)
    {
        const QString strFirst = QStringLiteral("Ann") + filler(&aRandom, 6).remove(QLatin1Char(' '));
        const QString strLast = QStringLiteral("Lee%1").arg(i) + filler(&aRandom, 14).remove(QLatin1Char(' '));
        Person* pPerson = new Person(pOrgaDB, strFirst, QString(), strLast, {strFirst + QLatin1Char(' ') + strLast},
                                     nullptr, nullptr, false, true, -1);
        pPerson->setParent(pOrgaDB);
        pOrgaDB->insertPersonSorted(pPerson, false, false);
        aManagers.append(pPerson);
    }
    const QVector<Node> aNodes = shape(&aRandom, iCount, strShape, QStringLiteral("Unit "));
    QVector<Department*> aAll;
    aAll.reserve(aNodes.size());
    for (const Node& rNode : aNodes)
    {
        // aAll grows in step with the nodes, so a node's index is also its department's index.
        Department* pParent = rNode.iParent >= 0 ? aAll.at(rNode.iParent) : nullptr;
        Department* pDepartment = new Department(
            pOrgaDB, rNode.strName, QString(), QStringList(), nullptr, pParent, false, QString(), QString(), true,
            true, QStringList(), QStringList(), -1, QColor(Qt::white), QColor(Qt::black), QPixmap(), QString(),
            SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
        pDepartment->setParent(pOrgaDB);
        pDepartment->setUNID(QStringLiteral("U%1").arg(aAll.size()));
        pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
        if (pParent)
            pParent->addSubDepartment(pDepartment, false);
        // The managers repeat: department 997 gets manager 0 again.
        pDepartment->setManager(aManagers.at(aAll.size() % aManagers.size()), false, false);
        aAll.append(pDepartment);
    }
    pOrgaDB->bLoading = false;
    return aAll;
}
} // namespace BenchTree
