#pragma once
// The chart window: zoom steps and refusals, the keys that scroll and
// delete, the edit commands, and what a closing chart tells the property box.

#include <QObject>

class TestGraphWindow : public QObject
{
    Q_OBJECT

private slots:
    void zoomSteps();
    void zoomRefusesBelowOne_data();
    void zoomRefusesBelowOne();
    void zoomRescalesTheCanvas();
    void deleteKey_data();
    void deleteKey();
    void pageKeysKeepTheCanvasInTheWindow();
    void cutWithAFailingCopyDeletesNothing();
    void commandsReachTheDatabase();
    void closingTellsAnExistingPropertyBox();
};
