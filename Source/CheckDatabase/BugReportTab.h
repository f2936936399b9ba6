#pragma once
// What the per-kind pages of the statistics window share: the database,
// the total label, the list of the chosen subset, the timer that gives the
// list the focus back after a selection, and the helpers that make the
// controls and show an item in the property box.

#include <QTimer>
#include <QWidget>

#include <functional>

class Item;
class OrganizationDB;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QResizeEvent;
class QSpinBox;
class QStringList;

class BugReportTab : public QWidget
{
    Q_OBJECT

public:
    BugReportTab(QWidget* pParent, OrganizationDB* pNewOrgaDB);

    QLabel* getTotalLabel() const { return pLabelTotal; }
    QListWidget* getList() const { return pList; }
    // The texts of the list's lines, in order.
    QStringList getLines() const;

public slots:
    void grabFocusTimerHdl();
    virtual void radioClickedHdl() = 0;
    virtual void listBoxSelectHdl() = 0;
    virtual void listBoxDoubleClickHdl(QListWidgetItem* pItem) = 0;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

    // The controls the pages set up alike; a plain one is just placed().
    // A spin box for a number of members, 0 to 500000.
    QSpinBox* makeSpinBox(int iX, int iY, int iWidth, int iHeight);
    // The label with the legend picture of the kind's symbols.
    QLabel* makePicture(const char* strResource, int iX, int iY, int iWidth, int iHeight);
    void makeTotalLabel(int iX, int iY, int iWidth, int iHeight);
    void makeList(int iX, int iY, int iWidth, int iHeight, bool bSorted);
    // The radio button's text decides its width; spin box and label follow
    // it on the same line.
    static void layoutSentence(QRadioButton* pRadio, QSpinBox* pSpinBox, QLabel* pLabel);
    // The label after the spin box of a number of members: how many groups
    // have that many, the empty ones named as such.
    static QString membersText(int iMembers, int iGroups);
    // Connects the radio buttons, the list and the focus timer to the slots.
    void connectCommon(const QList<QRadioButton*>& aListRadios);
    // Names as the check found them, one plain line each.
    void addPlainLines(const QStringList& strListNames, bool bRemoveLeadingBlanks);
    // A radio button that cannot be unchecked by a click alone (it belongs
    // to an exclusive set) is unchecked here.
    static void uncheck(QRadioButton* pRadio);
    // Shows the item in the property box: with bCreate the box is created,
    // shown and raised; otherwise only a box that exists is told.
    static void showInPropertyBox(Item* pItem, bool bCreate);
    // The item a filler stored in the line, null for a plain line.
    static Item* itemOf(const QListWidgetItem* pEntry);
    // The selected lines in the order of the list.
    QList<QListWidgetItem*> selectedLines() const;
    // A selection in a list of names: the item of the first selected line
    // is shown in a property box that is open, the items of all selected
    // lines become the database's selection, and the list gets the focus
    // back. fnFind gives the item of a line's text (null for none).
    void selectNamedItems(const std::function<Item*(const QString&)>& fnFind,
                          const std::function<void(Item*)>& fnSelect);

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QTimer aFocusTimer;
    QLabel* pLabelTotal = nullptr;
    QListWidget* pList = nullptr;
};
