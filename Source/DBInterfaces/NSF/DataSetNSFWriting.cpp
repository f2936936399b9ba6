// The writing and picture operations of a Notes record. This store reads
// Notes documents and saves them whole; it writes no items into them yet,
// so every writer refuses (logged) and the record holds no picture. A save
// of a Notes database therefore fails item by item and keeps the marks.

#include "DBInterfaces/NSF/DataSetNSF.h"

#include "log4cxx/LogMacros.h"

bool DataSetNSF::notWritable(const char* strOperation)
{
    QM_LOG_WARN(QStringLiteral("Writing into IBM Notes documents is not available: ") +
                QString::fromLatin1(strOperation));
    return false;
}

bool DataSetNSF::deleteField(const QString&)
{
    return notWritable("deleteField");
}

bool DataSetNSF::saveTextField(const QString&, const QString&)
{
    return notWritable("saveTextField");
}

bool DataSetNSF::saveTextField(FieldDef*, const QString&)
{
    return notWritable("saveTextField");
}

bool DataSetNSF::saveTextList(const QString&, const QString&, const QStringList&, bool)
{
    return notWritable("saveTextList");
}

bool DataSetNSF::saveTextList(FieldDef*, const QString&, const QStringList&, bool)
{
    return notWritable("saveTextList");
}

bool DataSetNSF::saveNamesIntoNameField(FieldDef*, const QString&, const QStringList&)
{
    return notWritable("saveNamesIntoNameField");
}

bool DataSetNSF::saveNameIntoNameField(FieldDef*, const QString&)
{
    return notWritable("saveNameIntoNameField");
}

bool DataSetNSF::saveRichTextField(FieldDef*, const QString&)
{
    return notWritable("saveRichTextField");
}

bool DataSetNSF::saveNumberFieldInt(FieldDef*, int, int)
{
    return notWritable("saveNumberFieldInt");
}

bool DataSetNSF::saveNumberFieldInt(FieldDef*, int)
{
    return notWritable("saveNumberFieldInt");
}

bool DataSetNSF::saveNumberFieldBool(FieldDef*, bool, bool)
{
    return notWritable("saveNumberFieldBool");
}

bool DataSetNSF::saveNumberFieldBool(FieldDef*, bool)
{
    return notWritable("saveNumberFieldBool");
}

bool DataSetNSF::saveNumberFieldDouble(FieldDef*, double, int, double)
{
    return notWritable("saveNumberFieldDouble");
}

bool DataSetNSF::saveNumberFieldDouble(FieldDef*, double, int)
{
    return notWritable("saveNumberFieldDouble");
}

bool DataSetNSF::saveDateTimeField(FieldDef*, const QDate&, const QTime&)
{
    return notWritable("saveDateTimeField");
}
