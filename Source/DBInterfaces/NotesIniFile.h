#pragma once
// The notes.ini every Notes session of the program starts with: the one of
// the command line ("-INI="), else the one of the settings.

#include <QString>

QString sessionNotesIniFile();
