#pragma once
// A picture on its way into a Notes document. The Notes library takes
// attachments and imported pictures only from files: the picture is written
// to a temporary file of its own, which exists from the moment its name is
// chosen until the object goes (or remove is called), so no other writer
// can slip in between. The hint and the suffix come from documents (old
// attachment names): only letters, digits, '.', '_' and '-' of them are
// used, so they never choose a directory, and the file lies in the
// system's temporary directory.

#include <QPixmap>
#include <QString>
#include <QTemporaryFile>

class NotesPictureFile
{
public:
    // The name follows the program's temporary-name rules for the hint and
    // the suffix (an empty suffix is "jpg"). With bPngAsJpeg a name that
    // ends in "png" ends in "jpg" instead: such pictures are kept as JPEG.
    NotesPictureFile(const QString& strHint, const QString& strSuffix, bool bPngAsJpeg);
    NotesPictureFile(const NotesPictureFile&) = delete;
    NotesPictureFile& operator=(const NotesPictureFile&) = delete;

    // Creates the file and writes the picture in the format its suffix
    // names. False when the file could not be made or the picture not
    // written completely; fileName() still tells the name that was meant.
    bool write(const QPixmap& aPixmap);
    // Creates the empty file, for the library to write into.
    bool reserve();
    // The full path ('/'-separated), known once write or reserve ran.
    QString fileName() const { return strFileName; }
    // The file name the hint and suffix give, without the unique part.
    QString plainName() const;
    // Removes the file now; true when it is gone.
    bool remove();

    static QString cleanName(const QString& strText);

private:
    QTemporaryFile aFile;
    QString strTemplate;
    QString strFileName;
    QString strFormat;
    bool bCreated = false;
};
