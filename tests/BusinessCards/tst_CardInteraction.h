/*
 * Declares the test slots for a card's interaction, which Qt Test finds through the meta-object
 * that Q_OBJECT provides. A slot ending in _data fills the rows for the slot of the same name, so
 * both must be renamed together.
 */
#pragma once

#include <QObject>

// A card's menu (built, not shown), its mouse handling and its drag.
class TestCardInteraction : public QObject
{
    Q_OBJECT

private slots:
    void pasteOnlyWhenTheClipboardFits();
    void notesEntryOnlyForNotesDatabases_data();
    void notesEntryOnlyForNotesDatabases();
    void togglingAFieldChangesEveryCard();
    void resetWhatIsShown_data();
    void resetWhatIsShown();
    void cutRemovesOnlyWhatWasCopied();
    void pressWithAColourColoursTheItem();
    void pressSelects_data();
    void pressSelects();
    void rightPressLeavesThePropertyBox();
    void doubleClickShowsTheProperties();
    void changedItemRepaintsItsCard();
    void moveWithModifiers_data();
    void moveWithModifiers();
    void dragCarriesTheItem_data();
    void dragCarriesTheItem();
    void noSecondDragWhileOneRuns();
};
