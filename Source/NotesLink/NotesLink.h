#pragma once
// A link to an IBM Notes database, view or document, with the Notes URL
// built from its parts. A copyable value.

#include <QString>

class NotesLink
{
public:
    NotesLink() = default;
    // Colons are removed from the replica ID and from the four view and
    // document parts; the view identifier is the view followed by its
    // second half, the document's universal ID the first half followed by
    // the second.
    NotesLink(const QString& strServer, const QString& strPath, const QString& strReplicaID, const QString& strTitle,
              const QString& strView, const QString& strViewSecondHalf, const QString& strDocumentFirstHalf,
              const QString& strDocumentSecondHalf);
    // A link from the Notes client's XML drag data: the URL from the
    // element "id", the title from "title".
    explicit NotesLink(const QString& strXML);

    // Flagged valid and with a replica ID or a URL.
    bool isValid() const;

    QString getURL() const { return strURL; }
    QString getServer() const { return strServer; }
    QString getFilePath() const { return strFilePath; }
    QString getTitle() const { return strTitle; }
    QString getReplicaID() const { return strReplicaID; }
    QString getViewID() const { return strViewID; }
    QString getDocumentUNID() const { return strDocumentUNID; }

private:
    void buildURL();

    bool bValid = false;
    QString strServer;
    QString strFilePath;
    QString strTitle;
    QString strReplicaID;
    QString strViewID;
    QString strDocumentUNID;
    QString strURL;
};
