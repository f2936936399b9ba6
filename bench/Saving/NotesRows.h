#pragma once
// The save benchmark's Notes rows: the sample of a size as a Notes database
// of the stand-in, loaded, one person in ten changed and saved back through
// the Notes store, beside the XML save of the same sample with the same
// change, in the same run. Bar: the Notes save within 1.5 times the XML save.

#include <QList>

class QString;
class QTextStream;

namespace NotesRows
{
bool print(QTextStream* pOut, const QList<int>& aListSizes, const QString& strDir, int iRepeat);
}
