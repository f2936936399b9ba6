#pragma once
// Shortcut files dropped or opened by the user (Internet ".url", Notes
// ".shb") are a few hundred bytes; one larger than this is not read, so that
// a huge file cannot stall the program or take its memory.

#include <QtGlobal>

namespace ShortcutFiles
{
inline constexpr qint64 MAX_FILE_SIZE = 64 * 1024;
}
