#pragma once
// The settings group "ItemGraph": defaults, the 33 keys written at the end,
// the skins, and the setters of the format pages.

#include <QObject>

class TestItemGraphSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaultsAndTheKeysWritten();
    void offscreenCopyWritesNothing();
    void skins_data();
    void skins();
    void unsupportedSkinReloadsUnchanged_data();
    void unsupportedSkinReloadsUnchanged();
    void showValuesStoreEveryRelationFlag();
    void negativeStoredDomeReadsFlat();
    void brushWithoutStyle();
};
