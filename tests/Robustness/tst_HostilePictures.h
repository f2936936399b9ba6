#pragma once

#include <QObject>

// Pictures whose few bytes declare gigabytes, and SVG pictures that refer
// to local files, through the readers of the program: a drop on an item, a
// vCard's photo, the Base64 photo of an XML database. Each is scaled down
// to the photo limit or refused with a message, and an SVG photo never
// shows another file.
class TestHostilePictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void droppedPictures_data();
    void droppedPictures();
    void svgDoesNotReadLocalFiles();
    void vcardPhotoOfHugeSize();
    void xmlPhotoOfHugeSize();
};
