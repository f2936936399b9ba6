// The pictures of a Notes record: attachments in rich-text items, pictures
// imported into rich text and document-level (global) attachments.

#include "DBInterfaces/NSF/DataSetNSF.h"

#include "log4cxx/LogMacros.h"

bool DataSetNSF::attachFile(FieldDef*, const QString&, const QString&, const QPixmap&, bool)
{
    QM_LOG_WARN(QStringLiteral("Writing pictures into IBM Notes documents is not available: attachFile"));
    return false;
}

bool DataSetNSF::importPixmap(FieldDef*, const QPixmap&, bool)
{
    QM_LOG_WARN(QStringLiteral("Writing pictures into IBM Notes documents is not available: importPixmap"));
    return false;
}

QPixmap DataSetNSF::loadPixmap(const QString&, const QString&)
{
    return QPixmap();
}

QPixmap DataSetNSF::exportPixmap(int)
{
    return QPixmap();
}

QString DataSetNSF::getPhotoFilename(const QString&, int)
{
    return QString();
}

bool DataSetNSF::detachGlobalAttachment(const QString&, const QString&)
{
    return false;
}

bool DataSetNSF::attachGlobally(const QString&, const QString&, const QPixmap&, bool)
{
    QM_LOG_WARN(QStringLiteral("Writing pictures into IBM Notes documents is not available: attachGlobally"));
    return false;
}
