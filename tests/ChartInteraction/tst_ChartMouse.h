#pragma once
// Selection by click, Ctrl-click and rubber band, the colour of the colour
// tool bar, the expand/collapse field, the wheel and the auto-scroll, and
// the status text of the chart's canvas.

#include <QObject>

class TestChartMouse : public QObject
{
    Q_OBJECT

private slots:
    void plainClickLeavesOnlyThisBoxSelected();
    void ctrlClickTogglesAndKeepsTheOthers();
    void rightPressOnABox_data();
    void rightPressOnABox();
    void colourPressRecolours();
    void fieldPressClearsTheSelection();
    void fieldPressIsTheLastPress();
    void hiddenBoxFieldTakesNothing();
    void rightClickOnEmptyCanvasOpensTheCanvasMenu();
    void rubberBandSelectsTheBoxesWhoseCentreItHolds();
    void wheelNotchMovesEightPixels_data();
    void wheelNotchMovesEightPixels();
    void autoScrollStopsInTheCorner();
    void statusTextShowsTheHighlightDescription();
    void highlightDescriptionKeepsPlaceholdersOfALabel();
    void loadingDatabaseTakesNoMouse();
};
