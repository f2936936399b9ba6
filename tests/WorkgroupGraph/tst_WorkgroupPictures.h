/*
 * Declares the picture export and copy tests; Qt Test runs init() before each one.
 */
#pragma once

#include <QObject>

class TestWorkgroupPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void exportFormats_data();
    void exportFormats();
    void exportAsksForWhite();
    void failedWriteKeepsTheOldFile();
    void copyAsPicture();
    void copyOfAHugeGraphOffersTheVisiblePart();
    void previewWithoutWindow();
};
