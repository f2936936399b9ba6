/*
 * Gives a test its own main window and puts the global pAppWin back afterwards. The constructor
 * empties settings and prompts before it makes the window, so a test stores its colours after the
 * fixture and before the bar. A bar on the stack is declared after the fixture and so goes before
 * the window does.
 */
#pragma once
// A main window reached through pAppWin, as the colour tool bar expects,
// with empty settings and a scripted screen.

#include "AppWin/AppWin.h"
#include "ColorToolBar/ColorToolBar.h"
#include "TestSupport.h"

#include <QAction>
#include <QSettings>

#include <memory>

class ColorBarFixture
{
public:
    ColorBarFixture() : pOldAppWin(pAppWin)
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        pWindow = std::make_unique<AppWin>();
        pAppWin = pWindow.get();
    }
    ~ColorBarFixture()
    {
        // The reader is static and may hold a test's local by reference, so it must not outlive
        // the test.
        ColorToolBar::setScreenColorReader(nullptr);
        // pAppWin still points at the window while it is destroyed.
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    ColorBarFixture(const ColorBarFixture&) = delete;
    ColorBarFixture& operator=(const ColorBarFixture&) = delete;

    AppWin* window() const { return pWindow.get(); }

    static void storeColors(const QList<QColor>& aListColors)
    {
        QSettings aSettings;
        aSettings.beginGroup(QStringLiteral("ColorToolBar"));
        // Empties the group, or a longer earlier list would leave its higher ColorN keys behind.
        aSettings.remove(QString());
        for (int i = 0; i < aListColors.count(); ++i)
            aSettings.setValue(QStringLiteral("Color%1").arg(i), QStringLiteral("%1;%2;%3")
                                                                      .arg(aListColors.at(i).red())
                                                                      .arg(aListColors.at(i).green())
                                                                      .arg(aListColors.at(i).blue()));
    }
    static QStringList storedColors()
    {
        QSettings aSettings;
        aSettings.beginGroup(QStringLiteral("ColorToolBar"));
        QStringList strList;
        // Stops at the first missing number: Color0 and Color2 alone would give one entry.
        for (int i = 0; aSettings.contains(QStringLiteral("Color%1").arg(i)); ++i)
            strList << aSettings.value(QStringLiteral("Color%1").arg(i)).toString();
        return strList;
    }
    static QList<QAction*> colorButtons(const ColorToolBar& rBar)
    {
        QList<QAction*> aList;
        for (QAction* pAction : rBar.actions())
            if (pAction->isCheckable())
                aList << pAction;
        return aList;
    }

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
};
