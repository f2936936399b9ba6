#pragma once
// The box menu and the canvas menu with the commands behind them, the
// highlight refresh, and the database's change notifications on the canvas.

#include <QObject>

class TestChartMenus : public QObject
{
    Q_OBJECT

private slots:
    void boxMenuFollowsTheBox_data();
    void boxMenuFollowsTheBox();
    void boxMenuListsMembersSortedWithoutCase();
    void boxMenuDeleteAsksFirst_data();
    void boxMenuDeleteAsksFirst();
    void boxMenuNewSubDepartment();
    void canvasMenuWithoutMemberCards();
    void canvasMenuPasteOnlyWhenPossible();
    void resetAllHighlightsReturnsToNormal();
    void expandAllOpensEveryBoxInOneArrangement();
    void changedPersonRefreshesEveryCard();
    void otherKindsOfChange_data();
    void otherKindsOfChange();
};
