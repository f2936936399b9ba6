#pragma once
// The chart as a picture file and on the clipboard: sizes, formats, the
// background question, the outcome boxes and the size limit of the clipboard.

#include <QObject>

class TestGraphPictures : public QObject
{
    Q_OBJECT

private slots:
    void exportSizeAndFormat_data();
    void exportSizeAndFormat();
    void exportAsksForAWhiteBackground();
    void failedExportKeepsTheOldFile();
    void exportedPictureHasNoFields();
    void copyPutsThePictureOnTheClipboard();
    void copyOfAVeryWideChart_data();
    void copyOfAVeryWideChart();
};
