#pragma once
// What the Notes store tests share: a clean stand-in, prompts and settings
// before each test, and databases made directly through the layer.

#include "NotesTestEnvironment.h"

#include <QString>

namespace NotesStoreTest
{
// Faults, journal and sizes of the stand-in back to their defaults, no
// prompts recorded, default settings, and every log level captured.
void reset();
// A new, empty database of the stand-in at the path below the data
// directory (or a server's directory), made through a session of its own;
// its replica ID as 16 hexadecimal digits.
QString createDatabase(const NotesTestEnvironment& rEnvironment, const QString& strPath,
                       const QString& strServer = QString());
// The decimal code and the library's text, as the failure texts show them.
QString code(LNSTATUS uStatus);
QString meaning(LNSTATUS uStatus);
} // namespace NotesStoreTest
