#pragma once
// The "&Import" page of a perspective: fills the leftmost column or the
// bottom row with the items of one kind, fills the whole matrix with a
// predefined import, clears parts of it, and switches the common members at
// the crossing points. Every button acts on the graph at once; the page has
// no apply step.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class MatrixGraph;
class QCheckBox;
class QComboBox;
class QPushButton;

class PropertyTabMatrixGraphImport : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabMatrixGraphImport(PropertyBox* pPropertyBox, MatrixGraph* pMatrixGraph);

    void setMatrixGraph(MatrixGraph* pMatrixGraph);
    bool apply() override { return true; }

    QComboBox* getColumnKindBox() const { return pComboColumnKind; }
    QComboBox* getRowKindBox() const { return pComboRowKind; }
    QCheckBox* getColumnWithGroupsCheck() const { return pCheckColumnWithGroups; }
    QCheckBox* getRowWithGroupsCheck() const { return pCheckRowWithGroups; }
    QCheckBox* getCommonMembersCheck() const { return pCheckCommonMembers; }
    QPushButton* getFillColumnButton() const { return pButtonFillColumn; }
    QPushButton* getFillRowButton() const { return pButtonFillRow; }
    QPushButton* getByKeywordsButton() const { return pButtonByKeywords; }
    QPushButton* getByCategoriesButton() const { return pButtonByCategories; }
    QPushButton* getAllButton() const { return pButtonAll; }
    QPushButton* getClearAllButton() const { return pButtonClearAll; }

public slots:
    void fillYAxisHdl();
    void fillXAxisHdl();
    void checkBoxHdl();
    void clearAll();
    void clearAllButTextBoxes();
    void clearLeftmostColumn();
    void clearBottomRow();
    void clearTextBoxes();
    void importDepartmentsHierHdl();
    void importDepartmentsFlatHdl();
    void importWorkgroupsHierHdl();
    void importWorkgroupsFlatHdl();
    void importByKeywordsHdl();
    void importByCategoriesHdl();
    void importAllHdl();

private:
    QComboBox* createKindBox(const QRect& aRect);
    // The graph, or null with the warning that none is there.
    MatrixGraph* graphOrWarn() const;
    // Asks for tags in the picker; false when it was cancelled.
    bool pickTags(bool bKeywords, QStringList* pStrListPaths);

    QPointer<MatrixGraph> pMatrixGraph; // Not owned.
    QPushButton* pButtonClearAllButTextBoxes = nullptr;
    QPushButton* pButtonClearAll = nullptr;
    QPushButton* pButtonClearLeftmostColumn = nullptr;
    QPushButton* pButtonClearBottomRow = nullptr;
    QPushButton* pButtonClearTextBoxes = nullptr;
    QComboBox* pComboColumnKind = nullptr;
    QPushButton* pButtonFillColumn = nullptr;
    QCheckBox* pCheckColumnWithGroups = nullptr;
    QComboBox* pComboRowKind = nullptr;
    QPushButton* pButtonFillRow = nullptr;
    QCheckBox* pCheckRowWithGroups = nullptr;
    QCheckBox* pCheckCommonMembers = nullptr;
    QPushButton* pButtonDepartmentStructure = nullptr;
    QPushButton* pButtonDepartmentsFlat = nullptr;
    QPushButton* pButtonWorkgroupStructure = nullptr;
    QPushButton* pButtonWorkgroupsFlat = nullptr;
    QPushButton* pButtonByKeywords = nullptr;
    QPushButton* pButtonByCategories = nullptr;
    QPushButton* pButtonAll = nullptr;
};
