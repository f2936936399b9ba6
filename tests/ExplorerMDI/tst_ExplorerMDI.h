/*
 * Declares a Qt Test class whose private slots are the test cases. Qt Test finds them through the
 * meta-object, calls init before each of them, and runs a slot that has a matching _data slot once
 * for every row the _data slot adds.
 */
#pragma once

#include "TestSupport.h"

#include <QObject>

// The document window: its first view, showing views, the placeholder, the
// recent lists and closing.
class TestExplorerMDI : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void initialView_data();
    void initialView();
    void mappingFileOpenView_data();
    void mappingFileOpenView();
    void titleFollowsDatabase();
    void modifiedMarkSetOncePerChange();
    void showingAViewChangesNothing_data();
    void showingAViewChangesNothing();
    void laterRequestsReplaceEachOther();
    void requestWithoutObjectKeepsView_data();
    void requestWithoutObjectKeepsView();
    void deletedObjectIsNotShown();
    void splitterSizes_data();
    void splitterSizes();
    void navigatorFitsItsNodeTexts();
    void recordsInRecentLists_data();
    void recordsInRecentLists();
    void placeholderPaintsInvitation();
    void backAndForwardShowEntries();
};
