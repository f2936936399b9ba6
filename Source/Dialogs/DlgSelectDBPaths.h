#pragma once
// Path helpers of the database chooser. A chooser path is a local path
// (this platform's separators), a path below a server's data directory, or
// "server!!path"; a backslash counts as a separator too, since server paths
// and typed network paths come in that form.

#include <QChar>
#include <QDir>
#include <QString>

namespace DlgSelectDBPaths
{
inline QChar separator()
{
    return QDir::separator();
}

inline bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

inline QString trimSeparators(QString str, bool bLeading, bool bTrailing)
{
    while (bTrailing && !str.isEmpty() && isSeparator(str.at(str.size() - 1)))
        str.chop(1);
    int iStart = 0;
    while (bLeading && iStart < str.size() && isSeparator(str.at(iStart)))
        ++iStart;
    return str.mid(iStart);
}

inline QString trimLeadingBlanks(const QString& str)
{
    int iStart = 0;
    while (iStart < str.size() && str.at(iStart) == QLatin1Char(' '))
        ++iStart;
    return str.mid(iStart);
}

// The text after "!!", or the text itself without one.
inline QString cutServerPrefix(const QString& str)
{
    const int iMarks = str.indexOf(QLatin1String("!!"));
    return iMarks < 0 ? str : str.mid(iMarks + 2);
}

// The server before "!!"; a '!' inside the path does not end anything.
inline QString serverOf(const QString& str)
{
    const int iMarks = str.indexOf(QLatin1String("!!"));
    return iMarks < 0 ? QString() : str.left(iMarks);
}

inline QString withoutTrailingMarks(QString str)
{
    while (str.endsWith(QLatin1Char('!')))
        str.chop(1);
    return str;
}

// A drive letter with its colon ("C:", "C:\...").
inline bool hasDriveLetter(const QString& str)
{
    return str.size() >= 2 && str.at(1) == QLatin1Char(':') && str.at(0).isLetter();
}

inline bool isAbsoluteLocal(const QString& str)
{
    return hasDriveLetter(str) || QDir::isAbsolutePath(str);
}
} // namespace DlgSelectDBPaths
