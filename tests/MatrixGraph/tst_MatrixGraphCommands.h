#pragma once
// The context menus of the perspective graph, the commands behind them
// (questions, rows and columns, shrinking, turning and mirroring, boxes)
// and the imports that fill the axes and the grid.

#include <QObject>

class TestMatrixGraphCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // tst_MatrixGraphMenus.cpp
    void theCanvasMenuListsItsEntriesInOrder();
    void entriesThatDependOnTheirCase();
    void aReadOnlyDatabaseGetsNoEditingEntries();
    void theTextBoxMenu();
    void eachQuestionAsksAndCancelKeepsTheGrid_data();
    void eachQuestionAsksAndCancelKeepsTheGrid();
    void menuEntriesRunTheirCommands();
    // tst_MatrixGraphEditing.cpp
    void deletingTheTopFocusRow();
    void deletingAColumn();
    void appendingAndInserting();
    void shrinkToFitRemovesExactlyTheEmptyEdges();
    void shrinkToFitOnAGridWithoutItemsEnds();
    void turningAndMirroring_data();
    void turningAndMirroring();
    void aTurnByAnotherAngleKeepsTheGrid();
    void clearingThePerspective();
    void creatingAndDeletingTextBoxes();
    // tst_MatrixGraphImports.cpp
    void fillingAnAxisWithItems();
    void fillingAnAxisWithRolesAndMembers();
    void aRowFillShowsEveryMember();
    void aFillTooLargeForMemoryPlacesNothing();
    void fillingAnAxisWithTagsAndCountries();
    void unhandledKindsAndNegativeColumns();
    void theDepartmentStructure();
    void theWorkgroupStructureWritesNoCellTwice();
    void aCyclicWorkgroupTreeStaysAboveRowZero();
    void departmentsFlatAndByKeywords();
};
