/*
 * Writes the settings of a test into the one ControlState that control() hands out, where enter()
 * and enterNoStatus() of the core read them as calls come in. The three inject functions share
 * add() and differ in the mode they store, which decides whether the fault is returned or thrown.
 * The row limit is the exception: it is kept by NotesStore, so reset() has to put it back
 * separately.
 */
#include "Notes/NotesControl.h"
#include "Notes/NotesStore.h"
#include "Notes/NotesCore.h"

using namespace NotesCore;

namespace
{
void add(const std::string& strCall, LNSTATUS uStatus, int iMode, const std::string& strWhat, int iCount, int iSkip)
{
    Injection aInjection;
    aInjection.strCall = QString::fromStdString(strCall);
    aInjection.uStatus = uStatus;
    aInjection.iMode = iMode;
    aInjection.strWhat = strWhat;
    // Zero means one firing. A negative count is stored as it is and never runs out, because
    // firing() counts down positive values only.
    aInjection.iCount = iCount == 0 ? 1 : iCount;
    aInjection.iSkip = iSkip < 0 ? 0 : iSkip;
    control().listInjections.push_back(aInjection);
}
} // namespace

void NotesControl::injectStatus(const std::string& strCall, LNSTATUS uStatus, int iCount, int iSkip)
{
    add(strCall, uStatus, 0, std::string(), iCount, iSkip);
}

void NotesControl::injectThrownStatus(const std::string& strCall, LNSTATUS uStatus, int iCount, int iSkip)
{
    add(strCall, uStatus, 1, std::string(), iCount, iSkip);
}

void NotesControl::injectException(const std::string& strCall, const std::string& strWhat, int iCount, int iSkip)
{
    // The status is 0 because mode 2 throws a std::runtime_error with the text and never looks at
    // it.
    add(strCall, 0, 2, strWhat, iCount, iSkip);
}

void NotesControl::clearFaults()
{
    control().listInjections.clear();
}

void NotesControl::setJournalEnabled(bool bEnabled)
{
    control().bJournal = bEnabled;
}

std::vector<std::string> NotesControl::journal()
{
    std::vector<std::string> listLines;
    for (const QString& strLine : control().listJournal)
        listLines.push_back(strLine.toStdString());
    return listLines;
}

void NotesControl::clearJournal()
{
    control().listJournal.clear();
}

std::vector<std::string> NotesControl::journalOf(const std::string& strCall)
{
    std::vector<std::string> listLines;
    // The parenthesis ends the name: asking for "A::Open" finds "A::Open(1)" but not
    // "A::OpenNext(1)".
    const QString strPrefix = QString::fromStdString(strCall) + QLatin1Char('(');
    for (const QString& strLine : control().listJournal)
        if (strLine.startsWith(strPrefix))
            listLines.push_back(strLine.toStdString());
    return listLines;
}

int NotesControl::liveObjectCount()
{
    return control().iTotalLiveObjects;
}

void NotesControl::setRichTextChunkSize(int iCharacters)
{
    control().iRichTextChunk = iCharacters < 2 ? 2 : iCharacters;
}

int NotesControl::richTextChunkSize()
{
    return control().iRichTextChunk;
}

void NotesControl::setExtractChunkSize(int iBytes)
{
    control().iExtractChunk = iBytes < 1 ? 1 : iBytes;
}

void NotesControl::setGraphicSegmentSize(int iBytes)
{
    control().iGraphicSegment = iBytes < 1 ? 1 : iBytes;
}

void NotesControl::setBusyTimeout(int iMilliseconds)
{
    control().iBusyTimeout = iMilliseconds < 0 ? 0 : iMilliseconds;
}

void NotesControl::setRowLimit(long long iRows)
{
    NotesStore::setRowLimit(iRows);
}

void NotesControl::reset()
{
    NotesStore::setRowLimit(NotesStore::DEFAULT_ROW_LIMIT);
    ControlState& rState = control();
    rState.listInjections.clear();
    rState.listJournal.clear();
    rState.bJournal = false;
    // A fresh ControlState supplies the default, so the numbers stay in one place. The live object
    // count is left alone, since objects may still exist.
    rState.iRichTextChunk = ControlState().iRichTextChunk;
    rState.iExtractChunk = ControlState().iExtractChunk;
    rState.iGraphicSegment = ControlState().iGraphicSegment;
    rState.iBusyTimeout = ControlState().iBusyTimeout;
    rState.bThrowAll = false;
}
