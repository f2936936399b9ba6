#pragma once
// The perspective graph as a picture file and on the clipboard: the whole
// grid at every zoom and scroll position, large pictures, failed saves.

#include <QObject>

class TestMatrixGraphPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void theExportShowsTheWholeGrid_data();
    void theExportShowsTheWholeGrid();
    void theCopyIsTheExportedPicture();
    void aVeryLargePictureWarnsAndStillSaves();
    void aFailedSaveKeepsTheOlderFile();
};
