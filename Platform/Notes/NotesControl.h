#pragma once
// The control interface of the Notes stand-in, for tests: injected faults,
// the journal of calls, the count of live objects and the sizes in which
// rich text, extracted objects and bitmap records are handed out.
//
// A call is named "Class::Method" as it is written ("LNDatabase::Open",
// "NotesC_OpenDatabase"). A returned fault comes back as the call's status
// (thrown in throw-all mode); a call without a status result throws it.

#include "Notes/LNTypes.h"

#include <string>
#include <vector>

class NotesControl
{
public:
    // The fault fires on the (skip + 1)-th call, count times (-1: always).
    static void injectStatus(const std::string& strCall, LNSTATUS uStatus, int iCount = 1, int iSkip = 0);
    static void injectThrownStatus(const std::string& strCall, LNSTATUS uStatus, int iCount = 1, int iSkip = 0);
    static void injectException(const std::string& strCall, const std::string& strWhat, int iCount = 1, int iSkip = 0);
    static void clearFaults();

    // Lines "Class::Method(arg, ...)"; strings quoted, absent pointers "null".
    static void setJournalEnabled(bool bEnabled);
    static std::vector<std::string> journal();
    static void clearJournal();
    // The journal lines that start with the call name.
    static std::vector<std::string> journalOf(const std::string& strCall);

    // Databases, notes, views and navigators alive in all sessions.
    static int liveObjectCount();

    static void setRichTextChunkSize(int iCharacters);
    static int richTextChunkSize();
    static void setExtractChunkSize(int iBytes);
    static void setGraphicSegmentSize(int iBytes);
    // How long a write waits for another writer of the same file.
    static void setBusyTimeout(int iMilliseconds);
    // The rows one read of a database file hands out at most (notes,
    // items); 0 gives the default back.
    static void setRowLimit(long long iRows);

    // Faults, journal, sizes and the throw-all mode back to their defaults.
    static void reset();
};
