#pragma once
// The format values of the department chart: start values from an empty
// settings file, default formatting with both answers, the card height,
// the preview set and its reset, and zoom.

#include <QObject>

class TestDepartmentGraphFormat : public QObject
{
    Q_OBJECT

private slots:
    void startValuesFromEmptySettings();
    void startValuesFollowTheKeys();
    void keysOutOfRangeAreClamped();
    void defaultFormattingYesWritesTheKeys();
    void defaultFormattingNoChangesNothing();
    void cardHeight();
    void previewSettersLeaveTheGraph();
    void resetPreviewValues();
    void zoomFactor();
};
