#pragma once

#include <QObject>

// Pictures of XML records: inside the file as Base64 (with and without
// compression) and as files beside it, with the paths read from a file kept
// inside the database's directory.
class TestXMLPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readInsideTheFile_data();
    void readInsideTheFile();
    void writeInsideTheFileRoundTrip_data();
    void writeInsideTheFileRoundTrip();
    void readBesideTheFile_data();
    void readBesideTheFile();
    void writeIntoPictureDirectory_data();
    void writeIntoPictureDirectory();
    void unwritablePictureDirectoryIsReported();
    void oversizedCompressedPictureIsRefused();
};
