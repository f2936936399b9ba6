/*
 * Escapes and wraps in a single pass: a"b\c becomes "a\"b\\c", and an empty value becomes just the
 * two quotes.
 */
#include "DBInterfaces/NSF/FormulaText.h"

QString FormulaText::quote(const QString& strValue)
{
    QString strLiteral;
    strLiteral.reserve(strValue.size() + 2);
    strLiteral += QLatin1Char('"');
    for (const QChar c : strValue)
    {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            strLiteral += QLatin1Char('\\');
        strLiteral += c;
    }
    strLiteral += QLatin1Char('"');
    return strLiteral;
}
