#pragma once
// The node cards: angles and rings, the walk along a line, direction and
// strength of relations, what is shown once, the relation lines, pruning.

#include <QObject>

class TestItemGraphCards : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void centreAngles_data();
    void centreAngles();
    void outerCardAngles();
    void pixelOnLine_data();
    void pixelOnLine();
    void departmentDirections();
    void sharedGroupsMakeOneStrongerCard_data();
    void sharedGroupsMakeOneStrongerCard();
    void pathToTheCentreIsNotShownAgain();
    void lineRules_data();
    void lineRules();
    void smallFarCardsArePrunedAndComeBack();
    void hiddenSubTreeIsNeitherPaintedNorLoaded();
};
