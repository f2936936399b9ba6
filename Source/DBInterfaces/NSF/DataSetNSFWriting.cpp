// The picture operations of a Notes record. This store writes no pictures
// into Notes documents yet: the writers refuse (logged) and the record holds
// no picture. The item writers are in DataSetNSFItems.cpp.

#include "DBInterfaces/NSF/DataSetNSF.h"

#include "log4cxx/LogMacros.h"

bool DataSetNSF::notWritable(const char* strOperation)
{
    QM_LOG_WARN(QStringLiteral("Writing into IBM Notes documents is not available: ") +
                QString::fromLatin1(strOperation));
    return false;
}

bool DataSetNSF::attachFile(FieldDef*, const QString&, const QString&, const QPixmap&, bool)
{
    return notWritable("attachFile");
}

bool DataSetNSF::importPixmap(FieldDef*, const QPixmap&, bool)
{
    return notWritable("importPixmap");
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
    return notWritable("attachGlobally");
}
