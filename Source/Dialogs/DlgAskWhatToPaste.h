#pragma once
// Asks which relations come along with items that are pasted: roles,
// workgroups, departments, members (holders for roles), categories,
// keywords and stand-ins. The boxes that make no sense for the kind are
// hidden; the paste reads every box while it pastes, hidden ones included,
// so that checkAll (used instead of showing the dialog) brings everything.

#include "Items/Item.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class DlgAskWhatToPaste : public QDialog
{
    Q_OBJECT

public:
    // The boxes, in the order they stand in the dialog.
    enum PASTE_BOX
    {
        PB_ROLES = 0,
        PB_WORKGROUPS = 1,
        PB_DEPARTMENTS = 2,
        PB_MEMBERS = 3, // "...holders" for roles
        PB_CATEGORIES = 4,
        PB_KEYWORDS = 5,
        PB_STAND_INS = 6,
        PB_COUNT = 7
    };

    // The parent is always the main window (the argument has no effect).
    DlgAskWhatToPaste(QWidget* pParent, ORGA_ITEM_TYPE eItemType);
    ~DlgAskWhatToPaste() override = default;

    bool isChecked(PASTE_BOX eBox) const;
    bool isRolesChecked() const { return isChecked(PB_ROLES); }
    bool isWorkgroupsChecked() const { return isChecked(PB_WORKGROUPS); }
    bool isDepartmentsChecked() const { return isChecked(PB_DEPARTMENTS); }
    bool isMembersChecked() const { return isChecked(PB_MEMBERS); }
    bool isHoldersChecked() const { return isChecked(PB_MEMBERS); }
    bool isCategoriesChecked() const { return isChecked(PB_CATEGORIES); }
    bool isKeywordsChecked() const { return isChecked(PB_KEYWORDS); }
    bool isStandInsChecked() const { return isChecked(PB_STAND_INS); }

    // Over the visible boxes only.
    bool isNothingChecked() const;
    bool areAllChecked() const;
    // All seven boxes, hidden ones included; then the buttons follow.
    void setAllChecked(bool bChecked);

    ORGA_ITEM_TYPE getItemType() const { return eItemType; }
    QCheckBox* getCheckBox(PASTE_BOX eBox) const;
    QLabel* getQuestionLabel() const { return pQuestionLabel; }
    QPushButton* getCheckAllButton() const { return pCheckAllButton; }
    QPushButton* getUncheckAllButton() const { return pUncheckAllButton; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }

public slots:
    void checkAll();
    void uncheckAll();
    // The check-all button is enabled while a visible box is unchecked, the
    // uncheck-all button while a visible box is checked.
    void checked();

private:
    void setTexts();

    ORGA_ITEM_TYPE eItemType;
    QLabel* pQuestionLabel = nullptr;            // A child of the dialog.
    QCheckBox* apBoxes[PB_COUNT] = {};           // Children of the dialog.
    QPushButton* pCheckAllButton = nullptr;      // A child of the dialog.
    QPushButton* pUncheckAllButton = nullptr;    // A child of the dialog.
    QPushButton* pOKButton = nullptr;            // A child of the dialog.
    QPushButton* pCancelButton = nullptr;        // A child of the dialog.
};
