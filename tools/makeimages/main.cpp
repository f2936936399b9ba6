// qm-makeimages: makes the pictures under images/win again from the icons of
// the Debian icon-theme packages, following the table of images/SOURCES.md.
//
//   qm-makeimages [--check] <top of the clone>
//
// Every table row names a picture (its resource path below images/win), its
// sources ("package:path below /usr/share/icons", joined by " + "), their
// licence, and the steps that make the picture from them:
//   copy                the first source as it is
//   crop=x,y,w,h        cut the first source before it is fitted
//   fit=WxH             scale into W x H, keeping the aspect, centred
//   turn=DEG            turn clockwise by DEG degrees about the centre,
//                       shrunk where needed to stay within the picture
//   disabled            grey and pale, for the pictures of inactive items
//   badge               the second source, at half size, in the lower right
//   cursor=x,y          a drag cursor on 32 x 32: the first source (an X cursor
//                       file of the pointer) with its hot spot at (x, y) over
//                       the second source (the kind's icon); a third source
//                       (the copy mark) goes into the lower right corner
//   plural              with cursor=: the kind's icon twice, for several items
//   tip=x,y             the first source, fitted by fit=, moved so that its
//                       lowest left point lies at (x, y) of a 32 x 32 cursor
//   draw=NAME           no source: the tool draws the picture itself (drawn.cpp),
//   size=WxH            at that size, for what no icon theme has
// With --check nothing is written; the tool says which pictures differ.

#include "drawn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>
#include <QtEndian>
#include <QtMath>

#include <cstdio>

namespace
{
const QString ICON_ROOT = QStringLiteral("/usr/share/icons/");

struct Row
{
    QString strPicture;
    QStringList strListSources; // paths below ICON_ROOT
    QStringList strListSteps;
};

QTextStream& err()
{
    static QTextStream aStream(stderr);
    return aStream;
}

// The image of nominal size nearest to iSize in an X cursor file, with its hot spot.
QImage readXCursor(const QString& strFile, int iSize, QPoint* pHotSpot)
{
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray aData = aFile.readAll();
    const auto u32 = [&aData](int iOffset) -> quint32 {
        if (iOffset < 0 || iOffset + 4 > aData.size())
            return 0;
        return qFromLittleEndian<quint32>(aData.constData() + iOffset);
    };
    if (!aData.startsWith("Xcur"))
        return QImage();
    const quint32 iHeaderSize = u32(4);
    const quint32 iEntries = u32(12);
    int iBest = -1;
    int iBestDistance = 1 << 30;
    for (quint32 i = 0; i < iEntries; ++i)
    {
        const int iEntry = static_cast<int>(iHeaderSize + i * 12);
        if (u32(iEntry) != 0xfffd0002u)
            continue;
        const int iDistance = qAbs(static_cast<int>(u32(iEntry + 4)) - iSize);
        if (iDistance < iBestDistance)
        {
            iBestDistance = iDistance;
            iBest = static_cast<int>(u32(iEntry + 8));
        }
    }
    if (iBest < 0)
        return QImage();
    const int iWidth = static_cast<int>(u32(iBest + 16));
    const int iHeight = static_cast<int>(u32(iBest + 20));
    if (iWidth <= 0 || iHeight <= 0 || iWidth > 512 || iHeight > 512 ||
        iBest + 36 + iWidth * iHeight * 4 > aData.size())
        return QImage();
    *pHotSpot = QPoint(static_cast<int>(u32(iBest + 24)), static_cast<int>(u32(iBest + 28)));
    QImage aImage(iWidth, iHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x)
            aImage.setPixel(x, y, u32(iBest + 36 + (y * iWidth + x) * 4));
    return aImage;
}

QImage loadSource(const QString& strPath, const QSize& aSize)
{
    const QString strFile = ICON_ROOT + strPath;
    if (strFile.endsWith(QLatin1String(".svg")))
    {
        QSvgRenderer aRenderer(strFile);
        if (!aRenderer.isValid())
            return QImage();
        QImage aImage(aSize.isValid() ? aSize : aRenderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        aImage.fill(Qt::transparent);
        QPainter aPainter(&aImage);
        aRenderer.render(&aPainter);
        return aImage;
    }
    return QImage(strFile).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage fitted(const QImage& aImage, const QSize& aSize)
{
    if (aImage.size() == aSize)
        return aImage;
    const QImage aScaled = aImage.scaled(aSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage aResult(aSize, QImage::Format_ARGB32_Premultiplied);
    aResult.fill(Qt::transparent);
    QPainter aPainter(&aResult);
    aPainter.drawImage((aSize.width() - aScaled.width()) / 2, (aSize.height() - aScaled.height()) / 2, aScaled);
    return aResult;
}

QImage disabled(const QImage& aImage)
{
    QImage aResult = aImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < aResult.height(); ++y)
        for (int x = 0; x < aResult.width(); ++x)
        {
            const QRgb iPixel = aResult.pixel(x, y);
            const int iGrey = 128 + qGray(iPixel) / 2;
            aResult.setPixel(x, y, qRgba(iGrey, iGrey, iGrey, qAlpha(iPixel) * 3 / 4));
        }
    return aResult.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The opaque point lowest and furthest left: the tip of a pipette or a bucket's drop.
QPoint lowerLeftTip(const QImage& aImage)
{
    QPoint aTip;
    int iBest = -(1 << 30);
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (qAlpha(aImage.pixel(x, y)) > 128 && y - x > iBest)
            {
                iBest = y - x;
                aTip = QPoint(x, y);
            }
    return aTip;
}

QImage cursor(const QString& strPointer, const QImage& aKind, const QImage& aMark, const QPoint& aHotSpot,
             bool bPlural)
{
    QPoint aPointerHotSpot;
    const QImage aPointer = readXCursor(ICON_ROOT + strPointer, 24, &aPointerHotSpot);
    if (aPointer.isNull() || aKind.isNull())
        return QImage();
    QImage aResult(32, 32, QImage::Format_ARGB32_Premultiplied);
    aResult.fill(Qt::transparent);
    QPainter aPainter(&aResult);
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The item hangs below and right of the tip; the pointer with its copy
    // or move mark is drawn over it, its hot spot on the cursor's.
    const QImage aIcon = aKind.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPoint aIconPlace(qMin(aHotSpot.x() + 3, 32 - aIcon.width()), qMin(aHotSpot.y() + 3, 32 - aIcon.height()));
    if (bPlural)
        aPainter.drawImage(aIconPlace + QPoint(qMin(3, 32 - aIconPlace.x() - aIcon.width()), -4), aIcon);
    aPainter.drawImage(aIconPlace, aIcon);
    aPainter.drawImage(aHotSpot - aPointerHotSpot, aPointer);
    if (!aMark.isNull())
        aPainter.drawImage(20, 20, aMark.scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return aResult;
}

QImage turned(const QImage& aImage, int iDegrees)
{
    QImage aResult(aImage.size(), QImage::Format_ARGB32_Premultiplied);
    aResult.fill(Qt::transparent);
    const double fRadians = qDegreesToRadians(double(iDegrees));
    // A turn off the right angles needs room for the corners.
    const double fScale = 1.0 / (qAbs(qCos(fRadians)) + qAbs(qSin(fRadians)));
    QPainter aPainter(&aResult);
    aPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    aPainter.translate(aImage.width() / 2.0, aImage.height() / 2.0);
    aPainter.rotate(iDegrees);
    aPainter.scale(fScale, fScale);
    aPainter.drawImage(QPointF(-aImage.width() / 2.0, -aImage.height() / 2.0), aImage);
    return aResult;
}

bool parseInts(const QString& strValue, QList<int>* pList, int iCount)
{
    pList->clear();
    for (const QString& strPart : strValue.split(QRegularExpression(QStringLiteral("[,x]"))))
    {
        bool bOk = false;
        pList->append(strPart.toInt(&bOk));
        if (!bOk)
            return false;
    }
    return pList->count() == iCount;
}

QImage make(const Row& rRow, QString* pstrError)
{
    QList<int> aListValues;
    QRect aCrop;
    QSize aSize;
    QPoint aCursorHotSpot(-1, -1);
    QPoint aTip(-1, -1);
    int iTurn = 0;
    bool bDisabled = false;
    bool bBadge = false;
    bool bPlural = false;
    QString strDrawing;
    QSize aDrawnSize;
    for (const QString& strStep : rRow.strListSteps)
    {
        const QString strName = strStep.section(QLatin1Char('='), 0, 0);
        const QString strValue = strStep.section(QLatin1Char('='), 1);
        if (strName == QLatin1String("copy"))
            continue;
        if (strName == QLatin1String("crop") && parseInts(strValue, &aListValues, 4))
            aCrop = QRect(aListValues[0], aListValues[1], aListValues[2], aListValues[3]);
        else if (strName == QLatin1String("fit") && parseInts(strValue, &aListValues, 2))
            aSize = QSize(aListValues[0], aListValues[1]);
        else if (strName == QLatin1String("cursor") && parseInts(strValue, &aListValues, 2))
            aCursorHotSpot = QPoint(aListValues[0], aListValues[1]);
        else if (strName == QLatin1String("turn") && parseInts(strValue, &aListValues, 1))
            iTurn = aListValues[0];
        else if (strName == QLatin1String("tip") && parseInts(strValue, &aListValues, 2))
            aTip = QPoint(aListValues[0], aListValues[1]);
        else if (strName == QLatin1String("disabled"))
            bDisabled = true;
        else if (strName == QLatin1String("badge"))
            bBadge = true;
        else if (strName == QLatin1String("plural"))
            bPlural = true;
        else if (strName == QLatin1String("draw") && !strValue.isEmpty())
            strDrawing = strValue;
        else if (strName == QLatin1String("size") && parseInts(strValue, &aListValues, 2))
            aDrawnSize = QSize(aListValues[0], aListValues[1]);
        else
        {
            *pstrError = QStringLiteral("unknown step '%1'").arg(strStep);
            return QImage();
        }
    }
    if (!strDrawing.isEmpty())
        return drawPicture(strDrawing, aDrawnSize, pstrError);
    if (rRow.strListSources.isEmpty())
    {
        *pstrError = QStringLiteral("no source");
        return QImage();
    }
    if (aCursorHotSpot.x() >= 0)
    {
        if (rRow.strListSources.count() < 2)
        {
            *pstrError = QStringLiteral("a cursor needs a pointer and a kind");
            return QImage();
        }
        const QImage aMark =
            rRow.strListSources.count() > 2 ? loadSource(rRow.strListSources[2], QSize(16, 16)) : QImage();
        const QImage aResult = cursor(rRow.strListSources[0], loadSource(rRow.strListSources[1], QSize(32, 32)),
                                      aMark, aCursorHotSpot, bPlural);
        if (aResult.isNull())
            *pstrError = QStringLiteral("a source of the cursor cannot be read");
        return aResult;
    }
    QImage aImage = loadSource(rRow.strListSources[0], aSize);
    if (aImage.isNull())
    {
        *pstrError = QStringLiteral("cannot read ") + ICON_ROOT + rRow.strListSources[0];
        return QImage();
    }
    if (aCrop.isValid())
        aImage = aImage.copy(aCrop);
    if (aSize.isValid())
        aImage = fitted(aImage, aSize);
    if (iTurn != 0)
        aImage = turned(aImage, iTurn);
    if (bBadge)
    {
        if (rRow.strListSources.count() < 2)
        {
            *pstrError = QStringLiteral("a badge needs a second source");
            return QImage();
        }
        const QSize aBadgeSize = aImage.size() / 2;
        const QImage aBadge = fitted(loadSource(rRow.strListSources[1], aBadgeSize), aBadgeSize);
        QPainter aPainter(&aImage);
        aPainter.drawImage(aImage.width() - aBadge.width(), aImage.height() - aBadge.height(), aBadge);
    }
    if (aTip.x() >= 0)
    {
        QImage aCursor(32, 32, QImage::Format_ARGB32_Premultiplied);
        aCursor.fill(Qt::transparent);
        QPainter aPainter(&aCursor);
        aPainter.drawImage(aTip - lowerLeftTip(aImage), aImage);
        aImage = aCursor;
    }
    if (bDisabled)
        aImage = disabled(aImage);
    return aImage;
}

// The rows of the picture table: "| `picture` | `source` + `source` | licence | `steps` |".
QList<Row> readTable(const QString& strFile, QString* pstrError)
{
    QList<Row> aListRows;
    QFile aFile(strFile);
    if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        *pstrError = QStringLiteral("cannot read ") + strFile;
        return aListRows;
    }
    const QRegularExpression aCode(QStringLiteral("`([^`]*)`"));
    QTextStream aStream(&aFile);
    while (!aStream.atEnd())
    {
        const QString strLine = aStream.readLine().trimmed();
        if (!strLine.startsWith(QLatin1String("| `/")))
            continue;
        const QStringList strListCells = strLine.split(QLatin1Char('|'));
        if (strListCells.count() < 6)
            continue;
        Row aRow;
        aRow.strPicture = aCode.match(strListCells[1]).captured(1);
        auto itSource = aCode.globalMatch(strListCells[2]);
        while (itSource.hasNext())
            aRow.strListSources.append(itSource.next().captured(1).section(QLatin1Char(':'), 1));
        aRow.strListSteps = aCode.match(strListCells[4]).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Rows without a source and without a drawing step name pictures
        // that are kept as they are.
        const bool bDrawn = aRow.strListSteps.filter(QRegularExpression(QStringLiteral("^draw="))).count() > 0;
        if (!aRow.strListSources.isEmpty() || bDrawn)
            aListRows.append(aRow);
    }
    return aListRows;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aApplication(argc, argv);
    QStringList strListArguments = QCoreApplication::arguments().mid(1);
    const bool bCheck = strListArguments.removeAll(QStringLiteral("--check")) > 0;
    if (strListArguments.count() != 1)
    {
        err() << "usage: qm-makeimages [--check] <top of the clone>\n";
        return 2;
    }
    const QDir aTop(strListArguments.first());
    QString strError;
    const QList<Row> aListRows = readTable(aTop.filePath(QStringLiteral("images/SOURCES.md")), &strError);
    if (!strError.isEmpty())
    {
        err() << strError << "\n";
        return 1;
    }
    int iFailures = 0;
    int iDifferent = 0;
    for (const Row& rRow : aListRows)
    {
        const QImage aImage = make(rRow, &strError);
        if (aImage.isNull())
        {
            err() << rRow.strPicture << ": " << strError << "\n";
            ++iFailures;
            continue;
        }
        const QString strTarget = aTop.filePath(QStringLiteral("images/win") + rRow.strPicture);
        if (bCheck)
        {
            if (QImage(strTarget).convertToFormat(QImage::Format_ARGB32) != aImage.convertToFormat(QImage::Format_ARGB32))
            {
                err() << rRow.strPicture << ": differs\n";
                ++iDifferent;
            }
            continue;
        }
        QDir().mkpath(QFileInfo(strTarget).absolutePath());
        if (!aImage.convertToFormat(QImage::Format_ARGB32).save(strTarget, "PNG"))
        {
            err() << rRow.strPicture << ": cannot write " << strTarget << "\n";
            ++iFailures;
        }
    }
    err() << aListRows.count() << " pictures, " << iFailures << " failed" << (bCheck ? QStringLiteral(", %1 differ").arg(iDifferent) : QString()) << "\n";
    err().flush();
    return iFailures > 0 || iDifferent > 0 ? 1 : 0;
}
