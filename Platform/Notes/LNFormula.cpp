/*
 * Checks and evaluates formula text, and reads a shared field's name and value formula. A formula
 * is kept as plain text and parsed anew by Check and Evaluate, so a syntax error shows up there
 * and not when the object is built. Evaluate gives the parsed program a context filled from the
 * note, and GetField wraps stored formula text for a later Evaluate.
 */
#include "Notes/LNFormula.h"
#include "Notes/FormulaEngine.h"

using namespace NotesCore;

LNFormula::LNFormula(const LNString& rText) : m_strText(rText) {}

LNSTATUS LNFormula::Check() const
{
    if (LNSTATUS uStatus = enter("LNFormula::Check", {arg(m_strText)}))
        return result(uStatus);
    return result(FormulaProgram::parse(toQ(m_strText), nullptr) ? LNNOERROR : LNERR_FORMULA_SYNTAX);
}

LNSTATUS LNFormula::Evaluate(LNItem* pResult, const LNNote* pNote) const
{
    if (LNSTATUS uStatus = enter("LNFormula::Evaluate", {arg(m_strText), argPtr(pNote)}))
        return result(uStatus);
    if (!pResult)
        return result(LNERR_INVALID_ARGUMENT);
    const auto pProgram = FormulaProgram::parse(toQ(m_strText), nullptr);
    if (!pProgram)
        return result(LNERR_FORMULA_SYNTAX);
    FormulaContext aContext;
    std::shared_ptr<NoteImpl> pImpl = pNote ? pNote->m_pNote : nullptr;
    if (pImpl)
    {
        // A closed note is refused, while a missing or null note leaves the context at its
        // defaults.
        if (!pImpl->bOpen)
            return result(LNERR_NOT_OPEN);
        aContext.bResponse = pImpl->isResponse();
        aContext.aCreated = pImpl->aCreated;
        aContext.aModified = pImpl->aModified;
        // The lambda holds the note itself, so the note outlives the evaluation.
        aContext.fnItem = [pImpl](const QString& strLower) -> const ItemData* { return pImpl->findItem(strLower).get(); };
    }
    pResult->m_pData = std::make_shared<ItemData>(FormulaProgram::toItem(pProgram->evaluate(aContext)));
    // The result is a free value, even if pResult was bound to a note before.
    pResult->m_pNote = nullptr;
    return LNNOERROR;
}

LNSTATUS LNSharedField::GetField(LNFormField* pField) const
{
    if (LNSTATUS uStatus = enter("LNSharedField::GetField", {}))
        return result(uStatus);
    if (!pField)
        return result(LNERR_INVALID_ARGUMENT);
    if (LNSTATUS uStatus = ready())
        return result(uStatus);
    const auto pTitle = m_pNote->findItem(QStringLiteral("$TITLE"));
    const auto pFormula = m_pNote->findItem(QStringLiteral("$ValueFormula"));
    // A missing or empty title gives an empty name, and the field then reads as null.
    pField->m_strName = toLN(pTitle ? pTitle->listText.value(0) : QString());
    pField->m_aValueFormula = LNFormula(toLN(pFormula ? pFormula->listText.value(0) : QString()));
    return LNNOERROR;
}
