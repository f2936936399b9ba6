#pragma once
// The small formula evaluator behind selection formulas, searches, view
// columns and shared-field value formulas (language in LNFormula.h).
// String literals become values when they are read; nothing in a value is
// ever read as formula text again.

#include "Notes/NotesCore.h"

#include <functional>
#include <memory>

namespace NotesCore
{
struct FormulaAtom
{
    enum Kind
    {
        ATOM_TEXT = 0,
        ATOM_NUMBER = 1,
        ATOM_DATE = 2
    };
    int eKind = ATOM_TEXT;
    QString strText;
    double fNumber = 0.0;
    DateTimeValue aDate;
};
typedef QVector<FormulaAtom> FormulaValue;

// What a formula can see of the note it runs on.
struct FormulaContext
{
    std::function<const ItemData*(const QString& strLowerName)> fnItem;
    bool bResponse = false;
    StoredTime aCreated, aModified;
};

struct FormulaNode;

class FormulaProgram
{
public:
    // Null and the reason when the text is no formula.
    static std::shared_ptr<FormulaProgram> parse(const QString& strText, QString* pstrError);
    FormulaValue evaluate(const FormulaContext& rContext) const;
    // The value of SELECT (or of the last statement) taken as true/false.
    bool selects(const FormulaContext& rContext) const;
    // Lower-case names of the items the formula reads.
    QStringList referencedItems() const { return m_listItems; }

    static bool isTrue(const FormulaValue& rValue);
    // The value as an item (text, numbers or dates by its first atom).
    static ItemData toItem(const FormulaValue& rValue);
    static FormulaValue fromItem(const ItemData& rItem);

private:
    std::vector<std::shared_ptr<FormulaNode>> m_listStatements;
    int m_iSelect = -1;
    QStringList m_listItems;
};
} // namespace NotesCore
