/*
 * Declares the tests of the desktop's three icon rows as private slots, which Qt Test finds
 * through the meta-object and runs in declaration order.
 */
#pragma once

#include <QObject>

class TestDesktopRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyDesktopShowsCaptionsAndHint();
    void iconsStandOnTheGrid();
    void newFirstIconMovesTheEntryToTheFront();
    void rowNeverHoldsMoreIconsThanItsList();
    void emptyListAddsNoFirstIcon();
    void databasesOfOneTitleAreToldApart();
    void longLabelsFitTheirCards();
    void scrollBarCoversTheExtent();
    /* Qt Test pairs this with visibleRange() by the _data suffix, so both have to be renamed
       together. */
    void visibleRange_data();
    void visibleRange();
    void moveFocus_data();
    void moveFocus();
    void homeWithAnEmptyFirstRow();
    void menuOnlyWhereTheRightPressBegan();
    void backgroundIsStored();
    void colourOfTheColourModeBecomesTheBackground();
    void dragsThatAreNotTaken();
    void closingAsksToCloseTheApplication();
    void newPhotoReloadsTheRowShowingIt();
};
