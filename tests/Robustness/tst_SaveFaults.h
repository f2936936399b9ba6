#pragma once
// Saves that do not complete: a full disk while pictures or the file are
// written, and the pictures a killed save left behind.

#include <QObject>

class TestSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pictureOnFullDiskIsNoSuccess();
    void failedSaveRemovesItsPictures();
    void killedSaveIsSettledByTheNextSave();
    void settlingNeverRemovesForeignFiles();
    void linkedPictureDirectoryIsNotRemovedThrough();
    void onlyPictureFieldsNameRemovedPictures();
};
