#pragma once
// Values in Notes selection formulas. Every formula that holds a value
// (a stored key, a name the user typed) is built through quote, so that the
// value stays a value: a '"' or '\' in it can neither end the text literal
// nor change what the formula selects.

#include <QString>

class FormulaText
{
public:
    // The value as a text literal of a formula: between double quotes, with
    // a backslash before every '\' and '"'.
    static QString quote(const QString& strValue);
};
