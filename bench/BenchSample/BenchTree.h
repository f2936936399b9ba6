#pragma once
// The generated trees of the graph benchmarks: from a fixed seed, 3 to 8
// top-level nodes, each with 3 to 8 children, the levels filling one after
// another down to depth 6 until the size is reached; or the shapes "wide"
// (one node above all others) and "deep" (each node below the previous
// one). Names of different lengths. The department chart's benchmark and
// the other graphs' benchmarks measure the same trees.

#include <QString>
#include <QVector>

class Department;
class OrganizationDB;
class QRandomGenerator;

namespace BenchTree
{
struct Node
{
    int iParent = -1; // index of the parent node, -1 for a top-level node
    int iDepth = 0;
    QString strName;
};

// The deepest level of the "levels" shape.
inline constexpr int MAX_DEPTH = 6;
// The seed every tree is drawn from.
inline constexpr quint32 SEED = 20240117u;

// Up to iMaxLength letters and blanks.
QString filler(QRandomGenerator* pRandom, int iMaxLength);
// The nodes in creation order (breadth first), each named strPrefix, its
// index, a blank and a filler of up to 28 characters (trimmed).
QVector<Node> shape(QRandomGenerator* pRandom, int iCount, const QString& strShape, const QString& strPrefix);
// The department chart's tree: 997 persons as the managers, then the
// departments of shape() ("Unit ..."), built into the database; the
// departments in creation order.
QVector<Department*> buildDepartmentTree(OrganizationDB* pOrgaDB, int iCount, const QString& strShape);
} // namespace BenchTree
