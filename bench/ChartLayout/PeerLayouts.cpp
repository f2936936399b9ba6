/*
 * Gives the same tree to two outside programs and returns how long each took. Both paths look up
 * the program, write the tree to a file in the given directory, start a process on it and turn a
 * failure into -1, mostly with a reason in the note. They differ in who holds the clock: dot is
 * timed here from start to exit, while the Node runner measures itself and prints the figure. Node
 * 0 is the invisible root, which the dot text leaves out and the JSON keeps as its outermost
 * object.
 */
#include "PeerLayouts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace
{
bool writeFile(const QString& strFile, const QString& strText)
{
    // Truncate makes a second run with the same size replace the earlier file.
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream aStream(&aFile);
    aStream << strText;
    return aStream.status() == QTextStream::Ok;
}

// Graphviz takes sizes and distances in inches of 72 points, so pixels are divided by 72: a box
// 144 wide becomes width 2. Both loops start at 1, which drops the root and its edges, so the
// top-level boxes have no parent in dot's graph.
QString toDot(const QList<PeerNode>& aNodes, int iDifX, int iDifY)
{
    QString strDot;
    strDot.reserve(aNodes.size() * 60);
    QTextStream aStream(&strDot);
    // The fixed size and the empty label keep dot from growing a box to fit a text.
    aStream << "digraph chart {\n  nodesep=" << iDifX / 72.0 << "; ranksep=" << iDifY / 72.0
            << ";\n  node [shape=box, fixedsize=true, label=\"\"];\n";
    for (int i = 1; i < aNodes.size(); ++i)
        aStream << "  n" << i << " [width=" << aNodes.at(i).aSize.width() / 72.0
                << ", height=" << aNodes.at(i).aSize.height() / 72.0 << "];\n";
    for (int i = 1; i < aNodes.size(); ++i)
        for (int iChild : aNodes.at(i).aChildren)
            aStream << "  n" << i << " -> n" << iChild << ";\n";
    aStream << "}\n";
    aStream.flush();
    return strDot;
}

// Node sizes are the box sizes plus the distances, so that flextree keeps
// the chart's gaps.
void appendJson(const QList<PeerNode>& aNodes, int iNode, int iDifX, int iDifY, QString* pstrJson)
{
    const PeerNode& rNode = aNodes.at(iNode);
    // With distances 20 and 30, a box of 150 x 40 is written as 170 x 70. The root gets 0 x 0, so
    // it adds no space of its own.
    const int iWidth = iNode == 0 ? 0 : rNode.aSize.width() + iDifX;
    const int iHeight = iNode == 0 ? 0 : rNode.aSize.height() + iDifY;
    *pstrJson += QStringLiteral("{\"size\":[%1,%2]").arg(iWidth).arg(iHeight);
    if (!rNode.aChildren.isEmpty())
    {
        *pstrJson += QStringLiteral(",\"children\":[");
        for (int i = 0; i < rNode.aChildren.size(); ++i)
        {
            // JSON allows no trailing comma, so the comma goes before each child but the first.
            if (i > 0)
                *pstrJson += QLatin1Char(',');
            // Appends to the same string in depth-first order and nests one call per tree level,
            // so a chain of departments recurses as deep as it is long.
            appendJson(aNodes, rNode.aChildren.at(i), iDifX, iDifY, pstrJson);
        }
        *pstrJson += QLatin1Char(']');
    }
    *pstrJson += QLatin1Char('}');
}

// d3-flextree beside the benchmark, installed on first use.
bool ensureFlextree(QString* pstrNote)
{
    const QString strDir = QStringLiteral(QM_BENCH_NODE_DIR);
    // The package file serves as the mark of a finished installation, and with it in place npm is
    // not needed at all.
    if (QFileInfo::exists(strDir + QStringLiteral("/node_modules/d3-flextree/package.json")))
        return true;
    const QString strNpm = QStandardPaths::findExecutable(QStringLiteral("npm"));
    if (strNpm.isEmpty())
    {
        *pstrNote = QStringLiteral("npm not found");
        return false;
    }
    QDir().mkpath(strDir);
    QProcess aNpm;
    // npm's error output is merged into the normal output, so that readAll below can put it into
    // the note.
    aNpm.setProcessChannelMode(QProcess::MergedChannels);
    aNpm.start(strNpm, {QStringLiteral("install"), QStringLiteral("--prefix"), strDir, QStringLiteral("--no-audit"),
                        QStringLiteral("--no-fund"), QStringLiteral("--silent"), QStringLiteral("d3-flextree")});
    // Waits up to five minutes, since the installation may have to download.
    if (!aNpm.waitForFinished(300000) || aNpm.exitCode() != 0)
    {
        aNpm.kill();
        *pstrNote = QStringLiteral("npm install d3-flextree failed: ") +
                    QString::fromLocal8Bit(aNpm.readAll()).trimmed().left(200);
        return false;
    }
    return QFileInfo::exists(strDir + QStringLiteral("/node_modules/d3-flextree/package.json"));
}
} // namespace

double PeerLayouts::runDot(const QList<PeerNode>& aNodes, int iDifX, int iDifY, const QString& strDir,
                           int iTimeoutSeconds, QString* pstrNote)
{
    const QString strDotProgram = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (strDotProgram.isEmpty())
    {
        *pstrNote = QStringLiteral("dot not found (scripts/bench installs Graphviz)");
        return -1;
    }
    // The root is not counted: 1,001 nodes give chart-1000.dot.
    const QString strFile = strDir + QStringLiteral("/chart-%1.dot").arg(aNodes.size() - 1);
    if (!writeFile(strFile, toDot(aNodes, iDifX, iDifY)))
    {
        *pstrNote = QStringLiteral("cannot write ") + strFile;
        return -1;
    }
    QProcess aDot;
    // The layout text is thrown away by the system, so reading and buffering it here does not add
    // to dot's time.
    aDot.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer aTimer;
    // Started before the process, so the figure includes program start, parsing, layout and
    // output.
    aTimer.start();
    aDot.start(strDotProgram, {QStringLiteral("-Tplain"), strFile});
    if (!aDot.waitForFinished(iTimeoutSeconds * 1000))
    {
        aDot.kill();
        // Gives the killed process time to end before its QProcess is destroyed.
        aDot.waitForFinished(5000);
        *pstrNote = QStringLiteral("dot stopped after %1 s").arg(iTimeoutSeconds);
        return -1;
    }
    const double fMs = double(aTimer.nsecsElapsed()) / 1e6;
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (aDot.exitStatus() != QProcess::NormalExit || aDot.exitCode() != 0)
    {
        *pstrNote = QStringLiteral("dot failed");
        return -1;
    }
    return fMs;
}

double PeerLayouts::runFlextree(const QList<PeerNode>& aNodes, int iDifX, int iDifY, const QString& strDir,
                                int iRuns, QString* pstrNote)
{
    const QString strNode = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (strNode.isEmpty())
    {
        *pstrNote = QStringLiteral("node not found");
        return -1;
    }
    if (!ensureFlextree(pstrNote))
        return -1;
    QString strJson;
    strJson.reserve(aNodes.size() * 40);
    appendJson(aNodes, 0, iDifX, iDifY, &strJson);
    const QString strFile = strDir + QStringLiteral("/chart-%1.json").arg(aNodes.size() - 1);
    if (!writeFile(strFile, strJson))
    {
        *pstrNote = QStringLiteral("cannot write ") + strFile;
        return -1;
    }
    QProcess aRunner;
    QProcessEnvironment aEnvironment = QProcessEnvironment::systemEnvironment();
    // NODE_PATH lets the runner find d3-flextree although it is installed outside the runner's own
    // directory.
    aEnvironment.insert(QStringLiteral("NODE_PATH"), QStringLiteral(QM_BENCH_NODE_DIR) + QStringLiteral("/node_modules"));
    aRunner.setProcessEnvironment(aEnvironment);
    // The larger V8 stack leaves room for recursion over very deep trees.
    aRunner.start(strNode, {QStringLiteral("--stack-size=65500"), QStringLiteral(QM_FLEXTREE_RUNNER), strFile,
                            QString::number(iRuns)});
    // The ten minutes cover the whole process with all its runs, not one layout.
    if (!aRunner.waitForFinished(600000) || aRunner.exitCode() != 0)
    {
        aRunner.kill();
        *pstrNote = QStringLiteral("d3-flextree failed: ") +
                    QString::fromLocal8Bit(aRunner.readAllStandardError()).trimmed().left(200);
        return -1;
    }
    bool bOk = false;
    // The runner has to print the time alone: "12.5" with a line break gives 12.5, while any
    // further text makes the conversion fail.
    const double fMs = QString::fromLatin1(aRunner.readAllStandardOutput()).trimmed().toDouble(&bOk);
    if (!bOk)
    {
        *pstrNote = QStringLiteral("d3-flextree printed no time");
        return -1;
    }
    return fMs;
}
