#pragma once
// The perspective graph window: format values and their replacements,
// scrolling, zoom, the delete question, clearing boxes, the clipboard's
// size question and the window after close.

#include <QObject>

class TestMatrixGraphWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void outOfRangeFormatValuesAreReplaced();
    void singleGridSettersReplaceOutOfRangeValues_data();
    void singleGridSettersReplaceOutOfRangeValues();
    void scrollingStopsAtTheOrigin();
    void aStoredZoomOfZeroShowsAsHundred();
    void deleteIsPossibleWithABoxOrWithItems();
    void clearingTheBoxesKeepsTheCells();
    void aTooBigGraphicAsksBeforeCopying_data();
    void aTooBigGraphicAsksBeforeCopying();
    void afterCloseTheForwardersFail();
};
