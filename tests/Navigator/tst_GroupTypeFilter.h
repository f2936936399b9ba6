#pragma once
// The choice of highlighted workgroup types ("Select Group Types to
// Highlight"): what it shows at opening, every change reaching the
// navigator's workgroup structure at once, Reset, Cancel giving the
// database back its own list, its size and layout.

#include <QObject>

class TestGroupTypeFilter : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void opensWithEveryTypeSelected();
    void selectionChangesTheStructureAtOnce();
    void resetAndCancelRestore_data();
    void resetAndCancelRestore();
    void unknownTypeIsNotSelected();
    void okKeepsTheHighlight();
    void sizeAndLayout();
};
