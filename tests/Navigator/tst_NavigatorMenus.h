/*
 * Declares the Qt Test slots for the navigator's menus; each slot ending in _data supplies the
 * rows for the slot of the same name, which Qt Test then runs once per row.
 */
#pragma once

#include <QObject>

class TestNavigatorMenus : public QObject
{
    Q_OBJECT

private slots:
    void entriesByKind_data();
    void entriesByKind();
    void noMenuForSomeKinds_data();
    void noMenuForSomeKinds();
    void showOnlyNeedsAnOpenChart();
    void deleteAllPerspectivesNeedsPerspectives();
    void createKeyword_data();
    void createKeyword();
    void renameCategory();
    void renameWithoutChangeChangesNothing_data();
    void renameWithoutChangeChangesNothing();
    void nameWithTheDelimiterIsRefused();
    void deletingAPerspectiveAsksFirst();
    void deletingANotesPerspectiveAsksOnce();
    void deletingAnItemRemovesItsNodes();
};
