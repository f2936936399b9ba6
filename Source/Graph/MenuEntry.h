#pragma once
// One entry of a graph's context menu: its text, an optional icon, and a
// tip that serves as both tool tip and status tip.

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QString>

namespace MenuEntry
{
inline QAction* add(QMenu* pMenu, const QString& strText, const QString& strTip = QString(),
                    const QString& strIcon = QString())
{
    QAction* pAction = strIcon.isEmpty() ? pMenu->addAction(strText) : pMenu->addAction(QIcon(strIcon), strText);
    if (!strTip.isEmpty())
    {
        pAction->setToolTip(strTip);
        pAction->setStatusTip(strTip);
    }
    return pAction;
}
} // namespace MenuEntry
