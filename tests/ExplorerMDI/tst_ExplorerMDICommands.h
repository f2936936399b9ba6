#pragma once

#include "TestSupport.h"

#include <QObject>

// The commands the main window passes on to the document window's view,
// the picture export, closing, and the database's notifications.
class TestExplorerMDICommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void forwardedCommands_data();
    void forwardedCommands();
    void zoomSliderDraggedByTheMouse();
    void zoomSliderStaysUnderTheMouse();
    void missingViewFails_data();
    void missingViewFails();
    void createCommands_data();
    void createCommands();
    void copyAsPictureOfTableCopiesNothing();
    void defaultPictureFileName_data();
    void defaultPictureFileName();
    void exportRemembersDirectory();
    void closing_data();
    void closing();
    void closingRefusedByDatabase();
    void closeAllAsksEveryWindow();
    void itemChangedCombinesResults();
    void colourCursorReachesTheGraphs();
    void workgroupChangesReachTheGraph();
    void workgroupArrangementsMarkTheWindow();
    void keywordDeletion_data();
    void keywordDeletion();
    void allPerspectivesDeletedGoesBack();
};
