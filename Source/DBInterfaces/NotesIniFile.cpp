/*
 * Asks the program object for the path first, then its settings; without that object, a temporary
 * MySettings answers.
 */
#include "DBInterfaces/NotesIniFile.h"

#include "AppWin/AppWin.h"
#include "MySettings/MySettings.h"

QString sessionNotesIniFile()
{
    const QString strIniFile = pAppWin ? pAppWin->getNotesIniPath() : QString();
    if (!strIniFile.isEmpty())
        return strIniFile;
    return pAppWin ? pAppWin->aSettings.getLotusNotesIniFile() : MySettings().getLotusNotesIniFile();
}
