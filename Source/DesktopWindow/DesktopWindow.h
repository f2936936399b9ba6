#pragma once
// The start desktop of recently used databases and objects, a sub-window of
// the main window's MDI area. So far only what the main window asks of it:
// the cursor of the colour mode; the rows of recent things follow.

#include <QWidget>

class DesktopWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopWindow(QWidget* pParent = nullptr);
    // Tells the main window that it has no desktop any more.
    ~DesktopWindow() override;

    // In colour mode the desktop shows the drop-colour cursor; true.
    bool changeToColorCursor(bool bColorCursor);
    // A document window recorded an object in the recent list of the row
    // (0 databases, 1 viewed items, 2 dropped items): its newest entry goes
    // in front. Other rows are refused.
    bool itemAdded(int iRow);
    // How often a row was told of a new entry.
    int getItemAddedCount(int iRow) const;

private:
    int aiItemAddedCounts[3] = {0, 0, 0};
};
