#pragma once
// The peers the chart layout is measured against, run on the same tree with
// the same box sizes: Graphviz dot as a whole process, and d3-flextree
// under Node timed around its layout call. Each answers milliseconds, or a
// negative value when the peer is not there, failed or ran out of time.

#include <QList>
#include <QSize>
#include <QString>

struct PeerNode
{
    QSize aSize;        // the box, unzoomed pixels
    QList<int> aChildren; // indices into the node list
};

class PeerLayouts
{
public:
    // aNodes[0] is the invisible root; difX and difY are the distances.
    static double runDot(const QList<PeerNode>& aNodes, int iDifX, int iDifY, const QString& strDir,
                         int iTimeoutSeconds, QString* pstrNote);
    static double runFlextree(const QList<PeerNode>& aNodes, int iDifX, int iDifY, const QString& strDir, int iRuns,
                              QString* pstrNote);
};
