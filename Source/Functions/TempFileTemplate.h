#pragma once
// The template Functions::getTempFileName hands to QTemporaryFile (six X for
// the unique part), for callers that keep the temporary file open instead
// of creating it again by name.

#include <QString>

QString getTempFileTemplate(const QString& strDir, const QString& strName, const QString& strSuffix);
