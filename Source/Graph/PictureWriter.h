#pragma once
// Writing a graph's picture to a file, shared by every graph that exports one.

#include <QtGlobal>

class QImage;
class QSize;
class QString;

namespace PictureWriter
{
// A picture beyond this many bytes is not attempted: the allocation could
// succeed on paper and fail when the pages are touched.
constexpr qint64 MAX_PICTURE_BYTES = qint64(1) << 30;

// Whether a 32-bit picture of the size can be made at all (not empty and
// within MAX_PICTURE_BYTES).
bool isPictureSizeAllowed(const QSize& aSize);

// The picture through a temporary file: a failed export leaves an existing
// file as it was. The format follows the file name's suffix.
bool writePicture(const QImage& rImage, const QString& strFileName);
} // namespace PictureWriter
