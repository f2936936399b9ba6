// The database icon: 4-bit Notes colours with a transparency mask.
//
// Layout of the buffer: byte 3 the width, byte 4 the height; bytes 8 to 135
// the mask, 32 rows of 4 bytes from the bottom row up, most significant bit
// leftmost, a set bit transparent; the last width/2 x height bytes the
// colours, two pixels per byte (high nibble left), from the bottom row up.

#include "DBInterfaces/NSF/NotesInterface.h"

#include "log4cxx/LogMacros.h"

#include <QBitmap>
#include <QImage>

namespace
{
const int ICON_SIZE = 32;
const int WIDTH_BYTE = 3;
const int HEIGHT_BYTE = 4;
const int MASK_START = 8;
const int MASK_BYTES_PER_ROW = 4;
const int MASK_END = MASK_START + ICON_SIZE * MASK_BYTES_PER_ROW; // 136
// Painted where the mask marks a transparent pixel; no Notes colour is this.
const QRgb KEY_COLOR = qRgb(0, 192, 0);
} // namespace

QColor NotesInterface::getColorFromBits(unsigned char byteColor)
{
    switch (byteColor)
    {
    case 0: return QColor(Qt::black);
    case 1: return QColor(Qt::white);
    case 2: return QColor(Qt::red);
    case 3: return QColor(Qt::green);
    case 4: return QColor(Qt::blue);
    case 5: return QColor(Qt::magenta);
    case 6: return QColor(Qt::yellow);
    case 7: return QColor(Qt::cyan);
    case 8: return QColor(Qt::darkRed);
    case 9: return QColor(Qt::darkGreen);
    case 10: return QColor(Qt::darkBlue);
    case 11: return QColor(Qt::darkMagenta);
    case 12: return QColor(Qt::darkYellow);
    case 13: return QColor(Qt::darkCyan);
    case 14: return QColor(Qt::gray);
    case 15: return QColor(Qt::lightGray);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled byteColor: %1").arg(int(byteColor)));
        return QColor();
    }
}

QPixmap NotesInterface::getLotusNotesIconAsPixmap(const unsigned char* aBuffer, int iSize)
{
    QM_GUARD_BEGIN
    if (!aBuffer || iSize < MASK_END)
    {
        QM_LOG_WARN(QStringLiteral("The icon data is too short: %L1 bytes.").arg(iSize));
        return QPixmap();
    }
    const int iWidth = aBuffer[WIDTH_BYTE];
    const int iHeight = aBuffer[HEIGHT_BYTE];
    const QString strSizeWarning =
        QStringLiteral("Icon size differs from 32x32 pixels. Actual size: %L1 x %L2").arg(iWidth).arg(iHeight);
    // Only what lies inside the buffer and inside the picture is read.
    if (iWidth <= 0 || iHeight <= 0 || iWidth > ICON_SIZE || iHeight > ICON_SIZE)
    {
        QM_LOG_WARN(strSizeWarning);
        return QPixmap();
    }
    if (iWidth != ICON_SIZE || iWidth != iHeight)
        QM_LOG_WARN(strSizeWarning);
    const int iBytesPerRow = iWidth / 2;
    if (iSize < MASK_END + iBytesPerRow * iHeight)
    {
        QM_LOG_WARN(QStringLiteral("The icon data is too short: %L1 bytes for %L2 x %L3 pixels.")
                        .arg(iSize)
                        .arg(iWidth)
                        .arg(iHeight));
        return QPixmap();
    }

    QImage aImage(iWidth, iHeight, QImage::Format_RGB32);
    aImage.fill(Qt::black);
    for (int y = 0; y < iHeight; ++y)
    {
        for (int j = 0; j < iBytesPerRow; ++j)
        {
            const unsigned char byteColors = aBuffer[iSize - y * iBytesPerRow - j - 1];
            aImage.setPixel(iWidth - 2 * j - 1, y, getColorFromBits(byteColors & 0x0F).rgb());
            aImage.setPixel(iWidth - 2 * j - 2, y, getColorFromBits((byteColors >> 4) & 0x0F).rgb());
        }
    }
    // The first mask row is row 31 of the full icon; bits outside a smaller
    // picture are ignored.
    for (int iMaskRow = 0; iMaskRow < ICON_SIZE; ++iMaskRow)
    {
        const int y = ICON_SIZE - 1 - iMaskRow;
        if (y >= iHeight)
            continue;
        for (int iByte = 0; iByte < MASK_BYTES_PER_ROW; ++iByte)
        {
            const unsigned char byteMask = aBuffer[MASK_START + iMaskRow * MASK_BYTES_PER_ROW + iByte];
            for (int iBit = 0; iBit < 8; ++iBit)
            {
                const int x = iByte * 8 + iBit;
                if (x < iWidth && (byteMask & (0x80 >> iBit)))
                    aImage.setPixel(x, y, KEY_COLOR);
            }
        }
    }
    QPixmap aPixmap = QPixmap::fromImage(aImage);
    aPixmap.setMask(aPixmap.createMaskFromColor(QColor(KEY_COLOR), Qt::MaskInColor));
    return aPixmap;
    QM_GUARD_END(QPixmap())
}
