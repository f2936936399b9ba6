#pragma once
// A link to a Notes database, a view of it or a document in it, with the
// Notes URL that opens it in the IBM Notes client. The one place where Notes
// URLs are built and parsed. A small value: copied freely, owned by whoever
// holds it.
//
// A URL taken from a dropped shortcut is kept as it came; whoever starts the
// Notes client or the system's URL opener with it checks isNotesURL first.

#include <QString>

class NotesLink
{
public:
    NotesLink() = default;
    // From parts. A whole ID goes into the first part with an empty second
    // part; ':' is removed from the replica ID and from every ID part.
    NotesLink(const QString& strServer, const QString& strFilePath, const QString& strReplicaID,
              const QString& strTitle, const QString& strViewID, const QString& strViewIDSecondHalf,
              const QString& strDocumentID, const QString& strDocumentIDSecondHalf);
    // From the text of a dropped Notes XML shortcut (elements "id", "title").
    explicit NotesLink(const QString& strXML);

    // The text between "<name>" and the following "</name>" (case
    // significant); empty when either is missing or the element is empty.
    static QString getTag(const QString& strText, const QString& strTagName);

    // True when the link could be built and has a replica ID or a URL.
    bool isValid() const;
    // True when the link's URL is a Notes URL (scheme "notes", any case).
    bool isNotesURL() const;
    static bool isNotesURL(const QString& strURL);

    QString getURL() const { return strURL; }
    QString getServer() const { return strServer; }
    QString getFilePath() const { return strFilePath; }
    QString getTitle() const { return strTitle; }
    QString getReplicaID() const { return strReplicaID; }
    QString getDocumentUNID() const { return strDocumentUNID; }

    bool operator==(const NotesLink& rOther) const;
    bool operator!=(const NotesLink& rOther) const { return !(*this == rOther); }
    // For test failures and logs.
    QString toString() const;

private:
    QString strURL;
    QString strServer;
    QString strFilePath;
    QString strTitle;
    QString strReplicaID;
    QString strDocumentUNID;
    bool bValid = false;
};
