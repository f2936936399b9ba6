#pragma once
// Pictures of an XML file whose type the toolkit cannot read: loading says
// so in the picture-type warning (person and material photos alike, with
// the full path), until the user ticks "Do not show this warning again.";
// a missing picture of a readable type is no such case.

#include <QObject>

class TestPictureTypeWarning : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unreadablePhotoTypesAreReported();
};
