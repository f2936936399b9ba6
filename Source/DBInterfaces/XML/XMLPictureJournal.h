#pragma once
// The pictures a save of an XML database is writing into the picture
// directory beside the file, and the pictures of the replaced file that it
// removes once the new file is in place, listed in a small file beside the
// XML file ("<file>.pictures-pending") while the save runs. A save that is
// killed leaves the list behind; the next save of that database removes
// every listed picture that the XML file on disk does not use. Only file
// names directly in the picture directory are ever listed, so the list can
// never name a file elsewhere.

#include <QString>
#include <QStringList>

class XMLPictureJournal
{
public:
    static QString journalFileName(const QString& strXMLFile);
    // The directory of pictures beside an XML file: its directory and its
    // complete base name (the file C:/data/org.xml uses C:/data/org).
    static QString pictureDirectory(const QString& strXMLFile);
    // Appends the pictures (absolute paths or file names in the picture
    // directory) to the list; written before the pictures themselves.
    static bool addPictures(const QString& strXMLFile, const QStringList& strListPictures);
    // The listed pictures as absolute paths in the picture directory;
    // entries that would lie elsewhere are dropped.
    static QStringList readPictures(const QString& strXMLFile);
    static bool exists(const QString& strXMLFile);
    static bool remove(const QString& strXMLFile);
};
