#pragma once
// Two databases in one main window: every command reaches the database of
// the document window the user activated (by the window mapper or by a
// click on its tab), whatever was opened last, and the actions' enabled
// states follow the activation.

#include "MainWindowFixture.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "PropertyBox/PropertyBox.h"

#include "ModalDriver.h"

#include <QDir>
#include <QFileDialog>
#include <QMdiArea>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QtTest>

class TestAppWinTwoDatabases : public QObject
{
    Q_OBJECT

    enum ACTIVATION
    {
        BY_SET_ACTIVE_SUB_WINDOW,
        BY_TAB_CLICK
    };

    static bool activate(AppWin* pWindow, const CurrentDatabase& rDatabase, int iActivation)
    {
        if (iActivation == BY_SET_ACTIVE_SUB_WINDOW)
        {
            pWindow->setActiveSubWindow(rDatabase.explorer());
        }
        else
        {
            QTabBar* pTabBar = pWindow->getMdiArea()->findChild<QTabBar*>();
            QMdiSubWindow* pSubWindow = pWindow->getSubMDIWindowShowingThisWidget(rDatabase.explorer());
            const int iTab = pWindow->getMdiArea()->subWindowList().indexOf(pSubWindow);
            if (!pTabBar || iTab < 0 || iTab >= pTabBar->count())
                return false;
            QTest::mouseClick(pTabBar, Qt::LeftButton, Qt::NoModifier, pTabBar->tabRect(iTab).center());
        }
        return pWindow->getActiveExplorerMDI() == rDatabase.explorer();
    }

    static QString writeCard(const QString& strName)
    {
        return TestSupport::newFile(QStringLiteral("cards"), QStringLiteral("card.vcf"),
                                    QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:%1;Tilda;;;\r\nFN:Tilda %1\r\n"
                                                   "END:VCARD\r\n")
                                        .arg(strName)
                                        .toUtf8());
    }

private slots:
    // The status bar's zoom is that of the chart in front: switching to the
    // other database's chart shows its zoom, and the slider then zooms that
    // chart, not the one left behind.
    void zoomShownIsTheActiveCharts_data()
    {
        QTest::addColumn<int>("iActivation");
        QTest::newRow("by the window mapper") << int(BY_SET_ACTIVE_SUB_WINDOW);
        QTest::newRow("by its tab") << int(BY_TAB_CLICK);
    }

    void zoomShownIsTheActiveCharts()
    {
        QFETCH(int, iActivation);
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        pWindow->setDefaultWindowArrangementMode(iActivation == BY_TAB_CLICK ? 5 : 0);
        pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow));
        CurrentDatabase aFirst(pWindow);
        CurrentDatabase aSecond(pWindow);
        for (const CurrentDatabase* pDatabase : {&aFirst, &aSecond})
        {
            Department* pDepartment = new Department(pDatabase->orgaDB(), QStringLiteral("Board"), QString());
            pDatabase->orgaDB()->insertDepartmentSorted(pDepartment, false, false);
            QVERIFY(activate(pWindow, *pDatabase, iActivation));
            // The window itself shows the chart; the fixture's one only records.
            QVERIFY(pDatabase->explorer()->ExplorerMDI::showThis(pDepartment, EWT_DEPARTMENT_GRAPH, false, false,
                                                                 HGT_NONE, false));
            QTRY_VERIFY(pDatabase->explorer()->getDepartmentGraph());
        }
        QSlider* pSlider = pWindow->statusBar()->findChild<QSlider*>();
        QVERIFY(pSlider);
        QVERIFY(aSecond.explorer()->getDepartmentGraph()->setZoomFactor(75, false));
        QCOMPARE(pSlider->value(), 75);

        QVERIFY(activate(pWindow, aFirst, iActivation));
        QCOMPARE(pSlider->value(), 100);
        QVERIFY(activate(pWindow, aSecond, iActivation));
        QCOMPARE(pSlider->value(), 75);
        QVERIFY(activate(pWindow, aFirst, iActivation));
        // Held down, the slider reports its moves as a drag does.
        pSlider->setSliderDown(true);
        pSlider->setSliderPosition(150);
        pSlider->setSliderDown(false);
        // The fixture's window records the command instead of zooming.
        QVERIFY(aFirst.explorer()->strListCommands.contains(QStringLiteral("setZoomFactor 150")));
        QVERIFY(!aSecond.explorer()->strListCommands.contains(QStringLiteral("setZoomFactor 150")));
    }

    void commandsReachTheActivatedDatabase_data()
    {
        QTest::addColumn<int>("iActivation");
        QTest::addColumn<int>("iTarget");
        QTest::newRow("first, by the window mapper") << int(BY_SET_ACTIVE_SUB_WINDOW) << 0;
        QTest::newRow("second, by the window mapper") << int(BY_SET_ACTIVE_SUB_WINDOW) << 1;
        QTest::newRow("first, by its tab") << int(BY_TAB_CLICK) << 0;
        QTest::newRow("second, by its tab") << int(BY_TAB_CLICK) << 1;
    }

    void commandsReachTheActivatedDatabase()
    {
        QFETCH(int, iActivation);
        QFETCH(int, iTarget);
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        pWindow->setDefaultWindowArrangementMode(iActivation == BY_TAB_CLICK ? 5 : 0);
        pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow));
        CurrentDatabase aFirst(pWindow);
        CurrentDatabase aSecond(pWindow);
        const CurrentDatabase* aDatabases[] = {&aFirst, &aSecond};
        const CurrentDatabase& rTarget = *aDatabases[iTarget];
        const CurrentDatabase& rOther = *aDatabases[1 - iTarget];
        // The target has changes and a chart; the other one neither.
        rTarget.explorer()->bSomethingToSave = true;
        rTarget.explorer()->bZooming = rTarget.explorer()->bZoomIn = rTarget.explorer()->bZoomOut = true;
        // The other one first, then the target: each activation counts.
        QVERIFY(activate(pWindow, rOther, iActivation));
        QVERIFY(!pWindow->getAction(AppWin::AA_FILE_SAVE)->isEnabled());
        QVERIFY(!pWindow->getAction(AppWin::AA_ZOOM_IN)->isEnabled());
        QVERIFY(activate(pWindow, rTarget, iActivation));
        QCOMPARE(pWindow->getDatabases()->pCurrentOrgaDB, rTarget.orgaDB());

        // The enabled states follow.
        QVERIFY(pWindow->getAction(AppWin::AA_FILE_SAVE)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_ZOOM_IN)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_ZOOM_OUT)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_ZOOM_100)->isEnabled());

        // Save and Zoom.
        pWindow->getAction(AppWin::AA_FILE_SAVE)->trigger();
        pWindow->getAction(AppWin::AA_ZOOM_OUT)->trigger();
        QCOMPARE(rTarget.explorer()->strListCommands, QStringList({"save", "zoomOut"}));
        QVERIFY(rOther.explorer()->strListCommands.isEmpty());

        // Properties show the target's database.
        pWindow->getAction(AppWin::AA_EDIT_PROPERTIES)->trigger();
        PropertyBox* pBox = pWindow->getPropertyBox(false);
        QVERIFY(pBox);
        QCOMPARE(pBox->getOrgaDB(), rTarget.orgaDB());

        // vCard import puts the card into the target only.
        const QString strCard = writeCard(QStringLiteral("Moss"));
        QVERIFY(!strCard.isEmpty());
        ModalDriver aDriver;
        aDriver.queue([strCard](QFileDialog* pDialog) {
            pDialog->selectFile(strCard);
            static_cast<QDialog*>(pDialog)->accept();
        });
        pWindow->getAction(AppWin::AA_FILE_IMPORT_VCF)->trigger();
        QTRY_VERIFY(rTarget.orgaDB()->getPersonByFullName(QStringLiteral("Tilda Moss"), false));
        QVERIFY(!rOther.orgaDB()->getPersonByFullName(QStringLiteral("Tilda Moss"), false));
        pWindow->hide();
    }

    // Two databases of one title: the window opened second carries its file
    // name, and every tab names its file in its tool tip.
    void databasesOfOneTitleAreToldApart()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        pWindow->setDefaultWindowArrangementMode(5);
        pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow));
        CurrentDatabase aFirst(pWindow);
        CurrentDatabase aSecond(pWindow);
        const QString strFirst = QStringLiteral("/data/one/org.xml");
        const QString strSecond = QStringLiteral("/data/two/copy.xml");
        for (const auto& rPair : {qMakePair(&aFirst, strFirst), qMakePair(&aSecond, strSecond)})
        {
            rPair.first->orgaDB()->setTitle(QStringLiteral("Sample Organisation"));
            rPair.first->orgaDB()->setPath(rPair.second);
            rPair.first->explorer()->databaseTitleChanged();
        }
        QCOMPARE(aFirst.explorer()->windowTitle(), QStringLiteral("Sample Organisation[*]"));
        QCOMPARE(aSecond.explorer()->windowTitle(), QStringLiteral("Sample Organisation (copy.xml)[*]"));
        // The tool tips are brought up to date at each activation.
        pWindow->setActiveSubWindow(aSecond.explorer());
        pWindow->setActiveSubWindow(aFirst.explorer());
        QTabBar* pTabBar = pWindow->getMdiArea()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(pTabBar);
        QCOMPARE(pTabBar->count(), 2);
        QCOMPARE(pTabBar->tabToolTip(0), QDir::toNativeSeparators(strFirst));
        QCOMPARE(pTabBar->tabToolTip(1), QDir::toNativeSeparators(strSecond));
        QVERIFY2(pTabBar->tabText(1).startsWith(QStringLiteral("Sample Organisation (copy.xml)")),
                 qPrintable(pTabBar->tabText(1)));
        pWindow->hide();
    }

    // A change in a database that is not the active one leaves "&Save" to
    // the active one's state; "Save All" comes on.
    void aChangeElsewhereLeavesSaveAlone()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow));
        CurrentDatabase aFirst(pWindow);
        CurrentDatabase aSecond(pWindow);
        aSecond.explorer()->bSomethingToSave = true;
        pWindow->setActiveSubWindow(aFirst.explorer());
        pWindow->getAction(AppWin::AA_FILE_SAVE_ALL)->setEnabled(false);
        QVERIFY(!pWindow->getAction(AppWin::AA_FILE_SAVE)->isEnabled());
        aSecond.orgaDB()->somethingChanged();
        QVERIFY(!pWindow->getAction(AppWin::AA_FILE_SAVE)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_FILE_SAVE_ALL)->isEnabled());
        // The active one's own change enables it.
        aFirst.explorer()->bSomethingToSave = true;
        aFirst.orgaDB()->somethingChanged();
        QVERIFY(pWindow->getAction(AppWin::AA_FILE_SAVE)->isEnabled());
        pWindow->hide();
    }
};
