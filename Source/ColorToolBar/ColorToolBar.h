#pragma once
// The tool bar of colour buttons with which the user colours items:
// pressing a button switches the main window into its colour mode with that
// colour, pressing it again switches the mode off. "Grab Color" picks a
// colour from anywhere on the screen, "Manage colors" opens the dialog that
// adds and removes colours. The colours live in the per-user settings; the
// dirty mark says they must be written back.

#include "DirtyMarker/DirtyMarker.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QToolBar>

#include <functional>

class OrganizationDB;

class ColorToolBar : public QToolBar, public DirtyMarker
{
    Q_OBJECT

public:
    // Reads the colour of the screen pixel at a global position.
    using ScreenColorReader = std::function<QColor(const QPoint& aGlobalPos)>;

    explicit ColorToolBar(QWidget* pParent);
    // Writes the colours when they changed and ends a colour mode that one
    // of its buttons started.
    ~ColorToolBar() override;

    bool save();
    bool writeColorsToConfig();

    // The stored colours, the 26 predefined ones when fewer than 5 are
    // stored, and the two default graph backgrounds when missing.
    static QList<QColor> loadColorsAsList();
    static void addPredefinedColors(QList<QColor>* pListColors);
    // Rebuilds the buttons; an empty list changes nothing.
    bool setColorButtons(const QList<QColor>& aListColors);
    // The colours of the colour buttons, in bar order.
    QList<QColor> getCurrentColors() const;

    // The button of that colour, or a new one inserted before pBefore
    // (appended when null).
    QAction* addColor(const QColor& aColor, QAction* pBefore);
    QAction* getActionWithThisColor(const QColor& aColor) const;
    bool isThisColorIn(const QColor& aColor) const { return getActionWithThisColor(aColor) != nullptr; }
    QAction* getFirstColorAction() const;
    QAction* getManageColorsAction() const { return pActionManageColors; }
    QAction* getGrabColorAction() const { return pActionGrabColor; }
    QAction* getCloseAction() const { return pActionClose; }
    bool isGrabMode() const { return bGrabMode; }

    // Called when a database is opened with the colours it uses: those the
    // bar lacks are added behind a separator in front of "Manage colors".
    bool checkOrgaDBIn(OrganizationDB* pOrgaDB, const QList<QColor>& aListDepartmentColors,
                       const QList<QColor>& aListWorkgroupColors);
    static bool areThereNewColorsInList2(const QList<QColor>& aListCurrent, const QList<QColor>& aList);

    static QIcon createIcon(const QColor& aColor);
    static QColor getIconColor(const QIcon& aIcon);
    QColor getActionColor(const QAction* pAction) const;

    // Tests read the "screen" through their own reader; null restores the
    // real screen.
    static void setScreenColorReader(const ScreenColorReader& fnReader);

public slots:
    void manageColors();
    bool close();
    void grabAColor();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private slots:
    void colorButtonPressed(bool bChecked);

private:
    QAction* createAction(const QColor& aColor);
    QAction* newColorButton(const QColor& aColor);
    void setActionColor(QAction* pAction, const QColor& aColor);
    bool addColors(const QList<QColor>& aListColors);
    void setAllChecked(bool bChecked, QAction* pExcept);
    void rebuildButtons(const QList<QColor>& aListColors);
    void executePopupMenu(const QPoint& aPos);
    static QColor readScreenColor(const QPoint& aGlobalPos);
    void endGrab(const QPoint& aGlobalPos);

    QAction* pActionManageColors = nullptr;
    QAction* pActionClose = nullptr;
    QAction* pActionGrabColor = nullptr;
    bool bGrabMode = false;
    QAction* pPreviewAction = nullptr;
};
