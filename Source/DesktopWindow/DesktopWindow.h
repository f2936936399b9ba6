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
};
