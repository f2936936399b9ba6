/*
 * Declares the Qt Test slots that check how the navigator follows changes in its database; Qt Test
 * runs them in the order declared.
 */
#pragma once

#include <QObject>

class TestNavigatorNotifications : public QObject
{
    Q_OBJECT

private slots:
    void newPersonReloadsPersonsAndMembers();
    void deletedItemLeavesEveryPlace();
    void renamedKeywordKeepsTheModelSound();
    void fetchFindingNothingWarnsNothing();
    void staleIndexIsNotExpanded();
    void newKeywordsReloadTheirParents();
    void perspectivesFollow();
    void resizingShowsTheWidth();
    void pastedCutDepartmentIsCountedAtOnce();
};
