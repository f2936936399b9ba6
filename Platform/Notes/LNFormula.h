#pragma once
// Formulas, search options and shared fields.
//
// The formula language is a small one: SELECT, item names (case ignored),
// string literals in double quotes (\" and \\ inside; the text is data and
// never read as formula), numbers, lists with ':', = != <> < > <= >=, & | !,
// + (sum or concatenation), parentheses, and @All, @True, @False, @Yes, @No,
// @IsResponseDoc, @Contains, @Begins, @Ends, @LowerCase, @UpperCase, @Trim,
// @Text, @IsAvailable, @IsUnavailable, @Elements, @Created, @Modified.
// Text comparisons respect case; a list compares true when any pair does.

#include "Notes/LNItem.h"
#include "Notes/LNNote.h"

#include <memory>

namespace NotesCore
{
class FormulaProgram;
}

class LNFormula
{
public:
    LNFormula() = default;
    LNFormula(const LNString& rText);
    bool IsNull() const { return m_strText.IsEmpty(); }
    LNString GetText() const { return m_strText; }
    // LNERR_FORMULA_SYNTAX for a formula that cannot be read.
    LNSTATUS Check() const;
    // The formula's value, on the note when one is given.
    LNSTATUS Evaluate(LNItem* pResult, const LNNote* pNote = nullptr) const;

private:
    LNString m_strText;
};

class LNSearchOptions
{
public:
    // 0 for no limit.
    void SetMaxNotes(LNINT iMax) { m_iMaxNotes = iMax < 0 ? 0 : iMax; }
    LNINT GetMaxNotes() const { return m_iMaxNotes; }

private:
    LNINT m_iMaxNotes = 0;
};

class LNFormField
{
public:
    bool IsNull() const { return m_strName.IsEmpty(); }
    LNString GetName() const { return m_strName; }
    // A null formula when the field has none.
    LNFormula GetValueFormula() const { return m_aValueFormula; }

private:
    friend class LNSharedField;
    LNString m_strName;
    LNFormula m_aValueFormula;
};

class LNSharedField : public LNNote
{
public:
    LNSharedField() = default;
    LNSTATUS GetField(LNFormField* pField) const;
};
