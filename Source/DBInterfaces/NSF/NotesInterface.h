#pragma once
// One IBM Notes session and the services that need the session rather than a
// database: the user, the servers, the location and the data directory,
// opening databases by path or replica ID, the conversion of Notes text,
// single items of a document, the database icon, status texts and the log
// sent as a Notes mail.
//
// There is no program-wide session: whoever creates the object owns it (a
// Notes back end, the database chooser, the debug report), so several may
// be alive at once, each started and ended on its own. Every database,
// document and item taken through a session must be released before the
// session is deleted; what is left is reported as a leak when it ends.

#include "Notes/LNNotes.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

class NotesInterface : public QObject
{
    Q_OBJECT

public:
    // An empty path starts the session with the client's own notes.ini.
    // Never throws: a failure is shown once and leaves isInitialized false.
    explicit NotesInterface(const QString& strIniFile);
    // Ends the session; shows nothing.
    ~NotesInterface() override;

    bool isInitialized() const { return bInitialized; }
    // Whether a session that did not start has been shown to the user in
    // this run: it is shown once, later failures are only logged (and the
    // callers go on without Notes without asking again).
    static bool isStartFailureReported();
    // For a fresh start (tests): the next failure is shown again.
    static void forgetStartFailureReport();

    // --- names and places
    // Canonical, or abbreviated when bAbbreviated (the canonical name when
    // abbreviating fails).
    QString getUserName(bool bAbbreviated);
    // The servers the client knows, in its order.
    QStringList getServerNames();
    QString getLocationName();
    QString getDataDirectory();

    // --- databases: an open database, or a null one on any failure; with
    // bShowErrors the failure is also shown.
    LNDatabase openDatabase(const QString& strServer, const QString& strFilePath, bool bShowErrors);
    // The replica ID is 16 hexadecimal digits (':' between them allowed).
    LNDatabase openDatabaseByReplicaID(const QString& strServer, const QString& strReplicaID, bool bShowErrors);
    // The 32 x 32 database icon in the layout the database hands out; a
    // null pixmap when the buffer does not hold what its sizes promise.
    static QPixmap getLotusNotesIconAsPixmap(const unsigned char* aBuffer, int iSize);

    // --- items of a view entry or document (no session state needed)
    static QString getLNItemAsString(const LNItem& aLNItem);
    // Empty values are kept: "a", "", "b" gives three entries.
    static QStringList getLNItemAsStringList(const LNItem& aLNItem);
    static QDate getLNItemAsDate(const LNItem& aLNItem);
    static QString getTextField(LNDocument* pLNDocument, const QString& strFieldName);
    static QString getRichtextFieldAsString(LNDocument* pLNDocument, const QString& strFieldName);

    // --- text and codes
    static QString getStringFromLNString(const LNString& rLNString);
    static LNString getLNString(const QString& strText);
    // A zero-terminated LMBCS text of the function-level interface.
    static QString getStringFromLMBCS(const char* pszLMBCS);
    static QString getErrorMessage(unsigned long uStatus);
    // "IBM Notes error code: <code>, which means: <text>", the tail of every
    // Notes failure text of the Notes store.
    static QString getErrorCodeText(unsigned long uStatus);
    // False (and rTimeDate untouched) for anything but 16 hexadecimal digits.
    static bool getTIMEDATE(const QString& strReplicaID, TIMEDATE& rTimeDate);
    // Reads the first character as the least significant digit; does not
    // validate (getTIMEDATE does).
    static unsigned int hexToInt(const char* pszHex);
    // Notes colour numbers 0-15; an invalid colour for anything else.
    static QColor getColorFromBits(unsigned char byteColor);

    // --- mail
    // Sends the file as a Notes mail to the recipient (and only to them).
    // True when the mail was saved; every failure is shown and gives false.
    bool sendLogAsEMail(const QString& strRecipient, const QString& strFileToAttach, const QString& strSubject,
                        const QString& strBody);

private:
    void endAfterFailure();

    LNNotesSession aNotesSession;
    bool bInitialized = true;
};
