#pragma once
// One department box: its texts, its measures from the graph's format and
// the font actually used, and the drawing of a single box into an image.

#include <QObject>

class TestDepartmentControl : public QObject
{
    Q_OBJECT

private slots:
    void managerLabel_data();
    void managerLabel();
    void memberCountAndToolTips();
    void paintedName_data();
    void paintedName();
    void widthFollowsTheLabelLimit();
    void heightWithSeveralLines();
    void photoWidensTheBox();
    void photoAndTextMargin();
    void fadedBoxKeepsThePlainOutline();
    void reactionsToChanges();
    void deletingTheDepartmentDeletesTheBox();
};
