#pragma once
// Keys, mouse and hover texts of the perspective graph, moving, resizing
// and anchoring boxes, opening at a stored zoom, the highlight filter and
// the database's notices.

#include <QObject>

class TestMatrixGraphInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keysMoveTheFocus();
    void hoveringNamesTheCellOnce();
    void draggingTheTopLeftBorderResizesTheBox();
    void aFreeBoxReleasedOverTheGridIsAnchored();
    void aStoredZoomOpensAtItsScaleUnmarked();
    void aStoredBackgroundShowsAtOnce();
    void aWorkgroupFilterAlsoMarksItsMembers();
    void aKeywordPathWithoutTagIsLoggedAndTheOthersApply();
    void aCountryFilterMarksEveryRow();
    void doubleClickShowsTheMemberUnderTheMouse();
    void aDeletedItemLeavesEveryCell();
    void aReadOnlyDatabaseIsNotColoured();
};
