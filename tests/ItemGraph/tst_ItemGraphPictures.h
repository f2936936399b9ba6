#pragma once
// "Export Graphic" and the pictures of the relation graph: the dialog's
// sizes, then picture files and the clipboard through the off-screen copy.

#include <QObject>

class TestItemGraphPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dialogSizes();
    void dialogLinksAndUnits();
    void dialogWarning();
    void cancelledExportChangesNothing();
    void exportFormats_data();
    void exportFormats();
    void whiteBackgroundWithoutEllipse();
    void clipboardGetsTheSamePicture();
    void tooLargeKeepsTheOldFile();
};
