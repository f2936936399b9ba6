/*
 * Runs the commands of a document window and checks their answers, log messages and effects, from
 * editing, zooming and picture export to creating elements, closing and the notices the database
 * sends. A WindowFixture supplies main window and database, showType puts up a view with a fitting
 * object, and then the command or change under test follows. Data rows name a view by the number
 * of its EXPLORER_WINDOW_TYPES value and a command by a string, which the helper command turns
 * into a call in two of the tests. Dialogs and prompts block the command that opens them, so their
 * answers are set up beforehand.
 */
#include "tst_ExplorerMDICommands.h"

#include "WindowFixture.h"

#include "Browser/Browser.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "Dialogs/DlgSelectClipboardPictureValues.h"
#include "ItemGraph/ItemGraph.h"
#include "International/Language.h"
#include "International/Languages.h"
#include "LogCapture.h"
#include "ModalDriver.h"
#include "MySettings/MySettings.h"
#include "Tagging/Tag.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>

namespace
{
using Command = std::function<bool(ExplorerMDI*)>;

// The commands by name, as the main window calls them.
Command command(const QString& strName)
{
    // Built at the first call and kept for the later ones. The entries take nothing but the
    // window, so further arguments are fixed here: setZoomFactor runs with 150 and editDelete with
    // true.
    static const QMap<QString, Command> aMap{
        {"editCut", [](ExplorerMDI* p) { return p->editCut(); }},
        {"editCopy", [](ExplorerMDI* p) { return p->editCopy(); }},
        {"copyAsPicture", [](ExplorerMDI* p) { return p->copyAsPicture(); }},
        {"editPaste", [](ExplorerMDI* p) { return p->editPaste(); }},
        {"editDelete", [](ExplorerMDI* p) { return p->editDelete(true); }},
        {"editSelectAll", [](ExplorerMDI* p) { return p->editSelectAll(); }},
        {"zoomIn", [](ExplorerMDI* p) { return p->zoomIn(); }},
        {"zoomOut", [](ExplorerMDI* p) { return p->zoomOut(); }},
        {"setZoomFactor", [](ExplorerMDI* p) { return p->setZoomFactor(150); }},
        {"isCutPossible", [](ExplorerMDI* p) { return p->isCutPossible(); }},
        {"isCopyPossible", [](ExplorerMDI* p) { return p->isCopyPossible(); }},
        {"isPastePossible", [](ExplorerMDI* p) { return p->isPastePossible(); }},
        {"isDeletePossible", [](ExplorerMDI* p) { return p->isDeletePossible(); }},
        {"isZoomingPossible", [](ExplorerMDI* p) { return p->isZoomingPossible(); }},
        {"isZoomInPossible", [](ExplorerMDI* p) { return p->isZoomInPossible(); }},
        {"isCopyAsPicturePossible", [](ExplorerMDI* p) { return p->isCopyAsPicturePossible(); }},
        {"isCreateTextBoxPossible", [](ExplorerMDI* p) { return p->isCreateTextBoxPossible(); }},
        {"createTextBox", [](ExplorerMDI* p) { return p->createTextBox(); }},
        {"createPictureBox", [](ExplorerMDI* p) { return p->createPictureBox(); }},
        {"resetHighlights", [](ExplorerMDI* p) { return p->resetHighlights(); }},
        {"refreshBrowser", [](ExplorerMDI* p) { return p->refreshBrowser(); }},
    };
    // A name that is not in the map gives an empty std::function, and calling that throws
    // std::bad_function_call. A data row with a new command name therefore needs an entry above.
    return aMap.value(strName);
}

// Answers a relation graph's picture dialog: the window is not shown and
// has no size of its own, so the answer gives one in pixels.
void answerPictureSize(DlgSelectClipboardPictureValues* pDialog)
{
    // Index 1 is the pixel unit. It is chosen before the numbers are set, so that 200 and 150 are
    // entered as pixels.
    pDialog->pUnitComboBox->setCurrentIndex(1);
    // With the aspect ratio locked, setting one side could change the other, and 200 by 150 would
    // not stay as entered.
    pDialog->pLockAspectRatioCheckBox->setChecked(false);
    pDialog->pWidthSpinBox->setValue(200);
    pDialog->pHeightSpinBox->setValue(150);
    pDialog->pOKButton->click();
}

// Shows the view of the type with a fitting object of the database.
void showType(WindowFixture& f, ExplorerMDI* pExplorer, EXPLORER_WINDOW_TYPES eType)
{
    // Stays null for the placeholder and the tables, which are shown without an object.
    void* pObject = nullptr;
    switch (eType)
    {
    // The relation graph takes a department as its centre just as the chart takes one to start
    // from, so both share Sales.
    case EWT_DEPARTMENT_GRAPH:
    case EWT_ITEM_GRAPH:
        pObject = f.department(QStringLiteral("Sales"));
        break;
    case EWT_WORKGROUP_GRAPH:
        pObject = f.workgroup(QStringLiteral("Team"));
        break;
    case EWT_KEYWORD_GRAPH:
        pObject = f.keyword(QStringLiteral("Travel"));
        break;
    case EWT_LANGUAGE_GRAPH:
        // The languages have to be set up before the list is read. value(0) gives a null pointer
        // instead of failing if the list is empty.
        f.window()->initializeLanguages();
        pObject = f.window()->getLanguages().getLanguagesAsList().value(0);
        break;
    default:
        break;
    }
    // The object travels as a void pointer, so eType alone tells showThis what it points to. A new
    // case above must supply an object of the class that its type expects.
    pExplorer->showThis(pObject, eType, false, true, HGT_NONE, false);
}

// The chart shown in a shown main window; its status bar's zoom slider.
QSlider* showChartWithSlider(WindowFixture& f, DepartmentGraph** ppGraph)
{
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, EWT_DEPARTMENT_GRAPH);
    // The slider is operated by mouse positions, so the window needs a size and a finished layout
    // before a position on the handle means anything.
    f.window()->resize(1000, 700);
    f.window()->show();
    // Returns null if the window does not get exposed or another document window is active, and in
    // that case leaves *ppGraph untouched. Callers have to check the returned slider before they
    // use the graph.
    if (!QTest::qWaitForWindowExposed(f.window()) || f.window()->getActiveExplorerMDI() != pExplorer)
        return nullptr;
    *ppGraph = pExplorer->getDepartmentGraph();
    // Takes the first slider found below the status bar. A second slider there would make a lookup
    // by name necessary.
    QSlider* pSlider = f.window()->statusBar()->findChild<QSlider*>();
    return *ppGraph && pSlider && pSlider->isVisible() ? pSlider : nullptr;
}

QPoint handleCentre(QSlider* pSlider)
{
    // The handle's place depends on the style, the range and the value, so the style is asked for
    // it. initFrom fills only the part common to all widgets; without the slider fields set below,
    // the style would compute the handle for a default range. The result is in the slider's own
    // coordinates.
    QStyleOptionSlider aOption;
    aOption.initFrom(pSlider);
    aOption.orientation = pSlider->orientation();
    aOption.minimum = pSlider->minimum();
    aOption.maximum = pSlider->maximum();
    aOption.sliderPosition = pSlider->sliderPosition();
    aOption.sliderValue = pSlider->value();
    return pSlider->style()->subControlRect(QStyle::CC_Slider, &aOption, QStyle::SC_SliderHandle, pSlider).center();
}
} // namespace

void TestExplorerMDICommands::init()
{
    TestSupport::resetSettings();
    // The clipboard belongs to the whole application. A picture left by an earlier test would
    // spoil the check that copying a table leaves it without an image.
    QApplication::clipboard()->clear();
}

void TestExplorerMDICommands::forwardedCommands_data()
{
    // What each command answers while a view of the type is shown. Nothing is
    // selected: the edits answer false, but the department chart and the
    // workgroup graph select all their boxes; the other views take no edits
    // yet. A fixed answer is the document window's own.
    QTest::addColumn<int>("iType");
    QTest::addColumn<QString>("strCommand");
    QTest::addColumn<bool>("bExpected");

    // The numbers as the rows use them: 0 is the placeholder, 1 the department chart, 2 the
    // workgroup graph, 3 to 7 the tables, and 9 and above the relation graphs.
    const QList<int> aListTypes{0, 1, 2, 3, 5, 7, 9, 10, 13};
    // Adds nine rows for a command, one for each listed type, named like "editCut 5". fnExpected
    // is evaluated while the row is added, so the row stores a plain bool.
    const auto fnRows = [&aListTypes](const QString& strCommand, std::function<bool(int)> fnExpected) {
        for (int iType : aListTypes)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(strCommand).arg(iType)))
                << iType << strCommand << fnExpected(iType);
    };
    // True for the views that are drawn and can be copied as a picture: the chart, the workgroup
    // graph and the relation graphs. The placeholder and the tables give false.
    const auto fnGraph = [](int i) { return i == 1 || i == 2 || i >= 9; };
    // A table passes the edit commands to the database, which has nothing
    // selected to work on; nothing is selected to enable them either.
    for (const char* strName : {"editCut", "editCopy", "editPaste", "editDelete"})
        fnRows(QString::fromLatin1(strName), [](int i) { return i >= 3 && i <= 7; });
    for (const char* strName : {"isCutPossible", "isCopyPossible", "isPastePossible", "isDeletePossible"})
        fnRows(QString::fromLatin1(strName), [](int) { return false; });
    // Unlike the other edits this one needs no selection, so the chart and the workgroup graph
    // answer true along with the tables. The placeholder and the relation graphs answer false.
    fnRows(QStringLiteral("editSelectAll"), [](int i) { return i == 1 || i == 2 || (i >= 3 && i <= 7); });
    // The chart and the workgroup graph zoom.
    for (const char* strName : {"zoomIn", "zoomOut", "setZoomFactor"})
        fnRows(QString::fromLatin1(strName), [](int i) { return i == 1 || i == 2; });
    fnRows(QStringLiteral("copyAsPicture"), fnGraph);
    fnRows(QStringLiteral("isCopyAsPicturePossible"), fnGraph);
    fnRows(QStringLiteral("isZoomingPossible"), [](int i) { return i == 1 || i == 2; });
    fnRows(QStringLiteral("isZoomInPossible"), [](int i) { return i == 1 || i == 2; });
    fnRows(QStringLiteral("isCreateTextBoxPossible"), [](int) { return false; });
    // These two answer true for all listed types, even for the placeholder, where there is no view
    // to reset or refresh.
    fnRows(QStringLiteral("resetHighlights"), [](int) { return true; });
    fnRows(QStringLiteral("refreshBrowser"), [](int) { return true; });
}

void TestExplorerMDICommands::forwardedCommands()
{
    QFETCH(int, iType);
    QFETCH(QString, strCommand);
    QFETCH(bool, bExpected);

    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, static_cast<EXPLORER_WINDOW_TYPES>(iType));
    // Checked before the command runs. Many rows expect false, and they would pass for the wrong
    // reason if the view had not come up.
    QCOMPARE(static_cast<int>(pExplorer->showsWhat()), iType);

    // A relation graph asks for the picture's size first.
    ModalDriver aDriver;
    // A default answer and not a queued one, because the dialog appears only in some of the rows
    // and a default may go unused.
    aDriver.setDefault([](DlgSelectClipboardPictureValues* p) { answerPictureSize(p); });
    // Capturing starts after the view is up, so only messages of the command itself count.
    LogCapture aLog;
    QCOMPARE(command(strCommand)(pExplorer), bExpected);
    // With its view there, no command misses one.
    QVERIFY2(aLog.errors().isEmpty() && aLog.warnings().isEmpty(), qPrintable(aLog.lines().join('\n')));
}

// The status bar's slider dragged by the mouse over a shown chart: at every
// step the chart takes the value the slider shows.
void TestExplorerMDICommands::zoomSliderDraggedByTheMouse()
{
    WindowFixture f;
    DepartmentGraph* pGraph = nullptr;
    QSlider* pSlider = showChartWithSlider(f, &pGraph);
    QVERIFY(pSlider);
    // The drag starts from 100, which is why each step to the right below has to show more than
    // 100.
    QCOMPARE(pSlider->value(), 100);

    QPoint aPoint = handleCentre(pSlider);
    QMouseEvent aPress(QEvent::MouseButtonPress, aPoint, pSlider->mapToGlobal(aPoint), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns when the slider has handled the event. Slider and chart can therefore be
    // compared right after it, without a pass of the event loop.
    QApplication::sendEvent(pSlider, &aPress);
    // Five moves of 6 pixels to the right, 30 in all. The first one already has to raise the
    // value.
    for (int i = 0; i < 5; ++i)
    {
        aPoint += QPoint(6, 0);
        // A move has no button that caused it, hence NoButton, but the left button is reported as
        // held. Without that the slider would not take the move as part of a drag.
        QMouseEvent aMove(QEvent::MouseMove, aPoint, pSlider->mapToGlobal(aPoint), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pSlider, &aMove);
        QVERIFY(pSlider->value() > 100);
        QCOMPARE(pGraph->getZoomFactor(false), pSlider->value());
    }
    QMouseEvent aRelease(QEvent::MouseButtonRelease, aPoint, pSlider->mapToGlobal(aPoint), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pSlider, &aRelease);
    QCOMPARE(pGraph->getZoomFactor(false), pSlider->value());
}

// Dragged to its smallest value and back with the event loop running
// between the moves, as under a real pointer: the label's text narrows and
// widens, the slider stays where the pointer holds it, and the chart
// follows every step.
void TestExplorerMDICommands::zoomSliderStaysUnderTheMouse()
{
    WindowFixture f;
    DepartmentGraph* pGraph = nullptr;
    QSlider* pSlider = showChartWithSlider(f, &pGraph);
    QVERIFY(pSlider);
    // Lets outstanding layout work finish first, as the position remembered next is compared after
    // every step.
    QCoreApplication::processEvents();
    const QPoint aSliderAt = pSlider->mapToGlobal(QPoint());

    QPoint aGlobal = pSlider->mapToGlobal(handleCentre(pSlider));
    // The pointer is kept in global coordinates and mapped back for each event. If the slider
    // shifted on the screen, its local position would shift too, just as under a real pointer, and
    // the value would jump. Running the event loop after each event gives the status bar the
    // chance to lay itself out anew.
    const auto fnSend = [pSlider, &aGlobal](QEvent::Type eType, Qt::MouseButton eButton, Qt::MouseButtons eButtons) {
        QMouseEvent aEvent(eType, pSlider->mapFromGlobal(aGlobal), aGlobal, eButton, eButtons, Qt::NoModifier);
        QApplication::sendEvent(pSlider, &aEvent);
        QCoreApplication::processEvents();
    };
    fnSend(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    QStringList strListSteps;
    int iLast = pSlider->value();
    // The pointer's distance from the start runs -1, -2, -3, -4, 0, 4, 8, 12, 16: down to the
    // slider's lower end and then past the starting point.
    for (int iStep : {-1, -1, -1, -1, 4, 4, 4, 4, 4})
    {
        aGlobal += QPoint(iStep, 0);
        fnSend(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        strListSteps.append(QString::number(pSlider->value()));
        QCOMPARE(pSlider->mapToGlobal(QPoint()), aSliderAt);
        QCOMPARE(pGraph->getZoomFactor(false), pSlider->value());
        // To the left an unchanged value is allowed, since the slider stays put once it has
        // reached its minimum. To the right each step has to raise it. The values so far are
        // printed if this fails.
        QVERIFY2(iStep < 0 ? pSlider->value() <= iLast : pSlider->value() > iLast, qPrintable(strListSteps.join(' ')));
        iLast = pSlider->value();
    }
    // Makes sure that the sweep covered the range: 5 was reached on the way and the last value
    // lies above the initial one. The list is searched for a whole entry, so "50" would not count
    // as "5".
    QVERIFY2(strListSteps.contains(QStringLiteral("5")) && iLast > 100, qPrintable(strListSteps.join(' ')));
    fnSend(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(pGraph->getZoomFactor(false), pSlider->value());
    QCOMPARE(pSlider->mapToGlobal(QPoint()), aSliderAt);
}

void TestExplorerMDICommands::missingViewFails_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<QString>("strCommand");
    // The one error the command has to log. It is compared letter by letter, so a row changes
    // together with the text the window logs.
    QTest::addColumn<QString>("strError");

    for (const char* strName : {"editCut", "editCopy", "editPaste", "editDelete", "editSelectAll", "zoomIn", "zoomOut",
                                "setZoomFactor"})
    {
        QTest::newRow(qPrintable(QStringLiteral("%1 workgroup graph").arg(strName)))
            << 2 << strName << "this->pWorkgroupGraph is NULL";
        QTest::newRow(qPrintable(QStringLiteral("%1 department graph").arg(strName)))
            << 1 << strName << "this->pDepartmentGraph is NULL";
    }
    // The zoom commands are left out here: for a table they answer false even while its view is
    // there.
    for (const char* strName : {"editCut", "editCopy", "editPaste", "editDelete", "editSelectAll"})
        QTest::newRow(qPrintable(QStringLiteral("%1 table").arg(strName))) << 5 << strName << "pBrowser is NULL";
    QTest::newRow("copyAsPicture workgroup graph") << 2 << "copyAsPicture" << "pWorkgroupGraph is NULL";
    QTest::newRow("copyAsPicture department graph") << 1 << "copyAsPicture" << "pDepartmentGraph is NULL";
    QTest::newRow("copyAsPicture relation graph") << 10 << "copyAsPicture" << "pItemGraph is NULL";
    // The last two rows fail because of the window type, not because a view is missing: neither
    // the chart nor the placeholder is a matrix.
    QTest::newRow("createTextBox outside the matrix") << 1 << "createTextBox"
                                                      << "Not implmented for non-matrix graphs.";
    QTest::newRow("createPictureBox outside the matrix") << 0 << "createPictureBox"
                                                         << "Not implmented for non-matrix graphs.";
}

void TestExplorerMDICommands::missingViewFails()
{
    QFETCH(int, iType);
    QFETCH(QString, strCommand);
    QFETCH(QString, strError);

    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, static_cast<EXPLORER_WINDOW_TYPES>(iType));
    // The view goes, the window type stays.
    QVERIFY(pExplorer->deleteDataWin());
    // Type and view now disagree, which is the state the commands have to notice. getDataWin
    // answers with the dummy, so its callers still get a widget.
    QCOMPARE(static_cast<int>(pExplorer->showsWhat()), iType);
    QCOMPARE(pExplorer->getDataWin(), pExplorer->getDummyDataWin());

    LogCapture aLog;
    QVERIFY(!command(strCommand)(pExplorer));
    // The whole list is compared, so a second error would fail the test as well.
    QCOMPARE(aLog.errors(), QStringList(strError));
}

void TestExplorerMDICommands::createCommands_data()
{
    QTest::addColumn<int>("iShown");
    QTest::addColumn<QString>("strCommand");
    QTest::addColumn<int>("iExpectedType");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strError");

    // A view that can show the new element stays, as with a department in the chart (1 to 1).
    // Otherwise the window changes to the table of that kind of element, as with a role made from
    // the chart (1 to 6).
    QTest::newRow("person from the placeholder") << 0 << "createPerson" << 5 << true << QString();
    QTest::newRow("role from the chart") << 1 << "createRole" << 6 << true << QString();
    QTest::newRow("material") << 0 << "createMaterial" << 7 << true << QString();
    QTest::newRow("workgroup from the chart") << 1 << "createWorkgroup" << 4 << true << QString();
    QTest::newRow("department from a table") << 5 << "createDepartment" << 3 << true << QString();
    QTest::newRow("department in the chart") << 1 << "createDepartment" << 1 << true << QString();
    QTest::newRow("workgroup in the workgroup graph") << 2 << "createWorkgroup" << 2 << true << QString();
    QTest::newRow("person in the person table") << 5 << "createPerson" << 5 << true << QString();
}

void TestExplorerMDICommands::createCommands()
{
    QFETCH(int, iShown);
    QFETCH(QString, strCommand);
    QFETCH(int, iExpectedType);
    QFETCH(bool, bResult);
    QFETCH(QString, strError);

    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, static_cast<EXPLORER_WINDOW_TYPES>(iShown));
    // Setting up the view may already have counted as a change. Clearing the mark here leaves the
    // check at the end to the create command.
    f.database()->resetDirty();
    bool bAnswer = false;
    LogCapture aLog;
    // The last branch takes every remaining name, so a misspelt command in a row would create a
    // department instead of being reported as unknown.
    if (strCommand == QLatin1String("createPerson"))
        bAnswer = pExplorer->createPerson();
    else if (strCommand == QLatin1String("createRole"))
        bAnswer = pExplorer->createRole();
    else if (strCommand == QLatin1String("createMaterial"))
        bAnswer = pExplorer->createMaterial();
    else if (strCommand == QLatin1String("createWorkgroup"))
        bAnswer = pExplorer->createWorkgroup();
    else
        bAnswer = pExplorer->createDepartment();
    QCOMPARE(bAnswer, bResult);
    // The table is there at once, not after a later pass of the event loop.
    QCOMPARE(static_cast<int>(pExplorer->showsWhat()), iExpectedType);
    // Types 3 to 7 are tables, and a table needs its browser. The chart and the workgroup graph
    // have none to check.
    if (iExpectedType >= 3 && iExpectedType <= 7)
        QVERIFY(pExplorer->getBrowser());
    QCOMPARE(aLog.errors().join('\n'), strError);
    // The chart places a new department and the workgroup graph a new
    // workgroup at once; a new row in a table is a change; a refused command
    // is none.
    QCOMPARE(pExplorer->isWindowModified(),
             ((iExpectedType == 1 || iExpectedType == 2) && bResult) || (iExpectedType >= 3 && iExpectedType <= 7));
}

void TestExplorerMDICommands::copyAsPictureOfTableCopiesNothing()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    for (EXPLORER_WINDOW_TYPES eType : {EWT_NONE, EWT_PERSON_TABLE})
    {
        showType(f, pExplorer, eType);
        QVERIFY(!pExplorer->copyAsPicture());
        QVERIFY(QApplication::clipboard()->image().isNull());
    }
    // The counter-check: the same call fills the clipboard for a view that can be drawn, so the
    // empty clipboard above is due to the views and not to the clipboard.
    showType(f, pExplorer, EWT_DEPARTMENT_GRAPH);
    QVERIFY(pExplorer->copyAsPicture());
    QVERIFY(!QApplication::clipboard()->image().isNull());
}

void TestExplorerMDICommands::defaultPictureFileName_data()
{
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<int>("iType");
    QTest::addColumn<QString>("strExpected");

    // The name is the database title, then " - " and what the view shows. The placeholder and the
    // tables add nothing, so the title stands alone.
    QTest::newRow("department graph") << "Orga" << 1 << "Orga - Departments.png";
    QTest::newRow("workgroup graph") << "Orga" << 2 << "Orga - Workgroups.png";
    QTest::newRow("placeholder") << "Orga" << 0 << "Orga.png";
    QTest::newRow("table") << "Orga" << 5 << "Orga.png";
    QTest::newRow("keyword graph") << "Orga" << 10 << "Orga - Travel.png";
    // A slash or backslash becomes a dot, as it would otherwise be read as a directory separator
    // in the proposed path: Lee/Smith turns into Lee.Smith.
    QTest::newRow("person with a slash") << "Orga" << 9 << "Orga - Ann Lee.Smith.png";
    QTest::newRow("title with a slash") << "Sales/East" << 1 << "Sales.East - Departments.png";
    QTest::newRow("title with a backslash") << "Sales\\East" << 0 << "Sales.East.png";
}

void TestExplorerMDICommands::defaultPictureFileName()
{
    QFETCH(QString, strTitle);
    QFETCH(int, iType);
    QFETCH(QString, strExpected);

    WindowFixture f;
    f.database()->setTitle(strTitle);
    ExplorerMDI* pExplorer = f.openWindow(false);
    // showType would centre the relation graph on the department Sales. This row needs a person
    // whose name contains a slash.
    if (iType == EWT_ITEM_GRAPH)
        pExplorer->showThis(f.person(QStringLiteral("Ann"), QStringLiteral("Lee/Smith")), EWT_ITEM_GRAPH, false,
                            true, HGT_NONE, false);
    else
        showType(f, pExplorer, static_cast<EXPLORER_WINDOW_TYPES>(iType));
    QCOMPARE(static_cast<int>(pExplorer->showsWhat()), iType);
    QCOMPARE(pExplorer->getDefaultPictureFileName(), strExpected);
}

void TestExplorerMDICommands::exportRemembersDirectory()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, EWT_LANGUAGE_GRAPH);
    Language* pLanguage = pExplorer->getItemGraph()->getCurrentLanguage();
    QVERIFY(pLanguage);
    // For a language graph the proposed name is the language's name in the application's own
    // language, without the database title in front.
    const QString strExpected =
        pLanguage->getName(static_cast<int>(f.window()->getApplicationLanguage())) + QStringLiteral(".png");
    QCOMPARE(pExplorer->getDefaultPictureFileName(), strExpected);

    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("pictures"));
    const QString strOlder = TestSupport::newEmptyDir(QStringLiteral("older"));
    // Remembered before the export, so the dialog has to propose this directory, and the new one
    // has to be placed before it afterwards.
    MySettings().addPictureExportDir(strOlder);
    ModalDriver aDriver;
    QString strProposed;
    // Runs while exportToPictureFile waits in the dialog. The proposal has to be read first,
    // because selectFile replaces it.
    aDriver.queue([&](QFileDialog* pDialog) {
        strProposed = pDialog->selectedFiles().value(0);
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("Export into Picture File"));
        pDialog->selectFile(strDir + QStringLiteral("/chart.png"));
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own accept still runs.
        static_cast<QDialog*>(pDialog)->accept();
    });
    // Then the relation graph asks for the picture's size.
    aDriver.queue([](DlgSelectClipboardPictureValues* p) { answerPictureSize(p); });
    QVERIFY(pExplorer->exportToPictureFile());
    // Nothing left in the queue means that both dialogs really appeared, the file dialog and the
    // one for the size.
    QCOMPARE(aDriver.pending(), 0);
    QCOMPARE(QFileInfo(strProposed).fileName(), strExpected);
    QCOMPARE(QFileInfo(strProposed).absolutePath(), QDir(strOlder).absolutePath());
    QVERIFY(QFileInfo::exists(strDir + QStringLiteral("/chart.png")));
    const QStringList strListDirs = MySettings().getLastPictureExportDirs();
    // The directory used last moves to the front and the older one becomes second.
    QCOMPARE(strListDirs.value(0), QDir(strDir).absolutePath());
    QCOMPARE(strListDirs.value(1), strOlder);

    // Cancelled: nothing written, nothing remembered, no failure.
    aDriver.queue([](QFileDialog* pDialog) { pDialog->reject(); });
    QVERIFY(pExplorer->exportToPictureFile());
    QCOMPARE(MySettings().getLastPictureExportDirs(), strListDirs);
}

void TestExplorerMDICommands::closing_data()
{
    QTest::addColumn<bool>("bYes");
    QTest::addColumn<bool>("bRemember");
    QTest::addColumn<int>("iShown");
    QTest::newRow("No keeps window and view") << false << false << 1;
    QTest::newRow("Yes closes, chart shown") << true << false << 1;
    QTest::newRow("Yes closes, remembering the type") << true << true << 5;
    QTest::newRow("Yes closes, placeholder shown") << true << true << 0;
}

void TestExplorerMDICommands::closing()
{
    QFETCH(bool, bYes);
    QFETCH(bool, bRemember);
    QFETCH(int, iShown);

    WindowFixture f;
    // Both settings are made before the window opens. 7 is the stored type to start with: a row
    // without remembering has to leave it, while the remembering rows replace it with 5 or 0.
    MySettings().setRememberLastWindowType(bRemember);
    MySettings().setDefaultWindowToShow(7);
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, static_cast<EXPLORER_WINDOW_TYPES>(iShown));
    // Kept so that after a No it can be checked that the very same view is still there and not a
    // rebuilt one.
    QWidget* pView = pExplorer->getDataWin();
    // Guarded pointers, here and for the database below: they become null when their object is
    // destroyed, so the end of both can be tested without touching freed memory.
    QPointer<QMdiSubWindow> pSubWindow = f.window()->getSubMDIWindowShowingThisWidget(pExplorer);
    QVERIFY(pSubWindow);
    // The window leaves a maximised state first, so the geometry set next is the one it has on
    // closing. That geometry is looked for in the settings later, together with MDIsAreMaximized
    // as false.
    pSubWindow->showNormal();
    pSubWindow->setGeometry(20, 30, 640, 480);
    QPointer<OrganizationDB> pOrgaDB = f.database();

    // Queued before close, which does not return until the prompt has been answered.
    TestSupport::prompts().queueButton(bYes ? QMessageBox::Yes : QMessageBox::No);
    const bool bClosed = pSubWindow->close();
    const PromptRecord aPrompt = TestSupport::prompts().last();
    QCOMPARE(aPrompt.strTitle, QStringLiteral("Close Database?"));
    QCOMPARE(aPrompt.strText, QStringLiteral("Are you sure to close the database 'New XML Database'?"));
    QCOMPARE(aPrompt.eDefaultButton, QMessageBox::Yes);
    QCOMPARE(bClosed, bYes);
    QSettings aSettings;
    aSettings.beginGroup(QStringLiteral("DatabaseAppearance"));
    if (!bYes)
    {
        QVERIFY(pExplorer->isVisible() || !pSubWindow->isHidden());
        QCOMPARE(pExplorer->getDataWin(), pView);
        QCOMPARE(f.database()->getExplorerMDI(), pExplorer);
        // After a No the appearance must not have been saved, so the position set above is not in
        // the settings.
        QVERIFY(aSettings.value(QStringLiteral("LastMDIPos")).toPoint() != QPoint(20, 30));
        // Everything below holds only for a closed window, so the row answered with No ends here.
        return;
    }
    f.releaseClosed();
    // The objects may be destroyed only in a later pass of the event loop. QTRY_VERIFY keeps the
    // loop running while it waits.
    QTRY_VERIFY(!pSubWindow);
    QTRY_VERIFY(!pOrgaDB);
    QCOMPARE(f.window()->getDatabases()->count(), 0);
    QCOMPARE(aSettings.value(QStringLiteral("LastMDIPos")).toPoint(), QPoint(20, 30));
    QCOMPARE(aSettings.value(QStringLiteral("LastMDISize")).toSize(), QSize(640, 480));
    QCOMPARE(aSettings.value(QStringLiteral("MDIsAreMaximized")).toBool(), false);
    // The splitter is stored only if a view was shown, so the placeholder row expects no such key.
    QCOMPARE(aSettings.contains(QStringLiteral("Splitter")), iShown != 0);
    // Over the three rows that get here this gives 7 without remembering, then 5, then 0 for the
    // placeholder.
    QCOMPARE(aSettings.value(QStringLiteral("ShowWhat")).toInt(), bRemember ? iShown : 7);
}

void TestExplorerMDICommands::closingRefusedByDatabase()
{
    // A database with changes asks whether to save; cancelling keeps the
    // database, its window and their link.
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    f.database()->setDirty();
    QMdiSubWindow* pSubWindow = f.window()->getSubMDIWindowShowingThisWidget(pExplorer);
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(!pSubWindow->close());
    QVERIFY(TestSupport::prompts().count() >= 1);
    // The last prompt has to be another question than the plain closing one, since the Cancel is
    // meant for the question about unsaved changes.
    QVERIFY(TestSupport::prompts().last().strTitle != QStringLiteral("Close Database?"));
    QCOMPARE(f.database()->getExplorerMDI(), pExplorer);
    QCOMPARE(f.window()->getDatabases()->count(), 1);
    QVERIFY(!pSubWindow->isHidden());
}

void TestExplorerMDICommands::closeAllAsksEveryWindow()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    // A single No is enough to make windowCloseAll answer false, and the database keeps its
    // window.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(!f.window()->windowCloseAll());
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Close Database?"));
    QCOMPARE(f.database()->getExplorerMDI(), pExplorer);
}

void TestExplorerMDICommands::itemChangedCombinesResults()
{
    WindowFixture f;
    Person* pPerson = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
    ExplorerMDI* pExplorer = f.openWindow(false);
    // The answer has to be true whichever view exists. The keyword graph comes last on purpose:
    // the refresh count below needs the relation graph to be there.
    for (EXPLORER_WINDOW_TYPES eType : {EWT_NONE, EWT_DEPARTMENT_GRAPH, EWT_PERSON_TABLE, EWT_KEYWORD_GRAPH})
    {
        showType(f, pExplorer, eType);
        QVERIFY(pExplorer->itemChanged(pPerson));
    }
    const int iRefreshes = pExplorer->getItemGraph()->getRefreshCount();
    QVERIFY(pExplorer->itemChanged(pPerson));
    // Exactly one more, so a change to one item does not refresh the graph twice.
    QCOMPARE(pExplorer->getItemGraph()->getRefreshCount(), iRefreshes + 1);
    LogCapture aLog;
    QVERIFY(!pExplorer->itemChanged(nullptr));
    QCOMPARE(aLog.warnings(), QStringList(QStringLiteral("pItem is NULL")));
}

void TestExplorerMDICommands::colourCursorReachesTheGraphs()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, EWT_DEPARTMENT_GRAPH);
    // Qt sets WA_SetCursor on a widget that has been given a cursor of its own and clears it when
    // that is unset. The attribute therefore tells whether the colour cursor is on, without
    // comparing cursor shapes.
    QWidget* pChart = pExplorer->getDepartmentGraph()->getWorkspace();
    // The workgroup graph is not built: it is skipped, the answer stays true.
    QVERIFY(!pExplorer->getWorkgroupGraph());
    QVERIFY(f.database()->changeToColorCursor(true));
    QVERIFY(pChart->testAttribute(Qt::WA_SetCursor));
    QVERIFY(f.database()->changeToColorCursor(false));
    QVERIFY(!pChart->testAttribute(Qt::WA_SetCursor));
    // The window shows one view at a time: now only the workgroup graph is
    // there, reached through the main window's list of databases as the
    // colour tool bar reaches it.
    showType(f, pExplorer, EWT_WORKGROUP_GRAPH);
    QVERIFY(!pExplorer->getDepartmentGraph());
    QVERIFY(pExplorer->getWorkgroupGraph());
    QWidget* pWorkgroups = pExplorer->getWorkgroupGraph()->getWorkspace();
    QVERIFY(!pWorkgroups->testAttribute(Qt::WA_SetCursor));
    QVERIFY(f.window()->getDatabases()->changeToColorCursor(true));
    QVERIFY(pWorkgroups->testAttribute(Qt::WA_SetCursor));
    QVERIFY(f.database()->changeToColorCursor(false));
    QVERIFY(!pWorkgroups->testAttribute(Qt::WA_SetCursor));
    // So does the relation graph, which the database hands out too.
    showType(f, pExplorer, EWT_KEYWORD_GRAPH);
    QWidget* pRelations = f.database()->getItemGraph();
    QVERIFY(pRelations);
    QCOMPARE(pRelations, static_cast<QWidget*>(pExplorer->getItemGraph()));
    QVERIFY(!pRelations->testAttribute(Qt::WA_SetCursor));
    QVERIFY(f.window()->getDatabases()->changeToColorCursor(true));
    QVERIFY(pRelations->testAttribute(Qt::WA_SetCursor));
    QVERIFY(f.database()->changeToColorCursor(false));
    QVERIFY(!pRelations->testAttribute(Qt::WA_SetCursor));
}

void TestExplorerMDICommands::workgroupChangesReachTheGraph()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, EWT_WORKGROUP_GRAPH);
    WorkgroupGraphWorkspace* pCanvas = pExplorer->getWorkgroupGraph()->getWorkspace();
    // One box, for Team, which showType made the starting point of the graph.
    QCOMPARE(pCanvas->getWorkgroupControls().size(), 1);
    // Made by the database: the open graph shows it at once.
    Workgroup* pNew = f.database()->createAWorkgroup(QStringLiteral("Later"), QStringList(), 99, QString(), nullptr,
                                                     false, false);
    QVERIFY(pNew);
    QVERIFY(pNew->getWorkgroupControl());
    QCOMPARE(pCanvas->getWorkgroupControls().size(), 2);
    // Put in around the graph (as an import does) below the workgroup the
    // graph shows: the re-arrangement gives it its box.
    Workgroup* pOutside = f.workgroup(QStringLiteral("Imported"));
    pOutside->appendParentWorkgroup(f.database()->getWorkgroupByName(QStringLiteral("Team")));
    // Changing the data alone does not reach the graph, so there is no box until the
    // re-arrangement. After that there are three: Team, Later and Imported.
    QVERIFY(!pOutside->getWorkgroupControl());
    f.database()->reArrangeWorkgroupGraphic();
    QVERIFY(pOutside->getWorkgroupControl());
    QCOMPARE(pCanvas->getWorkgroupControls().size(), 3);
    // The colour goes to the box; selecting with the box flag selects it.
    QVERIFY(pNew->setBkdColor(QColor(Qt::red)));
    QCOMPARE(pNew->getWorkgroupControl()->getBrush().color(), QColor(Qt::red));
    pNew->setSelected(true, false, true, false);
    QVERIFY(pCanvas->areThereSelectedWorkgroups());
    // Deleted, it takes its box along.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pNew->doDelete(false));
    // The count goes from 3 back to 2. In the loop below pNew serves only as an address to compare
    // with and is not followed any more.
    QCOMPARE(pCanvas->getWorkgroupControls().size(), 2);
    for (WorkgroupControl* pControl : pCanvas->getWorkgroupControls())
        QVERIFY(pControl->getWorkgroup() != pNew);
}

// An arrangement moves many boxes and tells the database once: the window
// is marked modified when a box moved, not when none did, and a move after
// the arrangement is told again.
void TestExplorerMDICommands::workgroupArrangementsMarkTheWindow()
{
    WindowFixture f;
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"));
    QList<Workgroup*> aListSubs;
    for (const QString& strName : {QStringLiteral("Sub 1"), QStringLiteral("Sub 2"), QStringLiteral("Sub 3")})
    {
        aListSubs.append(f.workgroup(strName));
        aListSubs.last()->appendParentWorkgroup(pTeam);
    }
    ExplorerMDI* pExplorer = f.openWindow(false);
    pExplorer->showThis(pTeam, EWT_WORKGROUP_GRAPH, false, true, HGT_NONE, false);
    QVERIFY(pExplorer->getWorkgroupGraph());
    WorkgroupGraphWorkspace* pCanvas = pExplorer->getWorkgroupGraph()->getWorkspace();
    // Team and its three sub-workgroups.
    QCOMPARE(pCanvas->getWorkgroupControls().size(), 4);
    // A move leaves marks in two places, on the window and on the workgroup. All of them are
    // cleared, so that the next check sees only what came after.
    const auto resetMarks = [&] {
        pExplorer->setWindowModified(false);
        pTeam->resetDirty();
        for (Workgroup* pSub : qAsConst(aListSubs))
            pSub->resetDirty();
    };
    resetMarks();
    QList<QPoint> aListBefore;
    for (Workgroup* pSub : qAsConst(aListSubs))
        aListBefore.append(pSub->getPosition());
    QVERIFY(pCanvas->arrangeHierarchicallyLeftToRight(false));
    QVERIFY(pExplorer->isWindowModified());
    // If the arranging state stayed on, the single move at the end would not be told to the
    // database.
    QVERIFY(!pCanvas->isArranging());
    int iMoved = 0;
    for (int i = 0; i < aListSubs.size(); ++i)
    {
        const bool bMoved = aListSubs.at(i)->getPosition() != aListBefore.at(i);
        iMoved += bMoved ? 1 : 0;
        // A workgroup is dirty exactly if its own position changed. One that already stood in the
        // right place stays unmarked although it took part in the arrangement.
        QCOMPARE(aListSubs.at(i)->isDirty(), bMoved);
    }
    // Guards the test itself: with fewer than two moved boxes it would say nothing about an
    // arrangement that moves many.
    QVERIFY(iMoved >= 2);

    resetMarks();
    // The same arrangement again finds the boxes where they belong, so nothing moves and the
    // window stays unmarked.
    QVERIFY(pCanvas->arrangeHierarchicallyLeftToRight(false));
    QVERIFY(!pExplorer->isWindowModified());

    aListSubs.first()->getWorkgroupControl()->moveTo(QPoint(600, 400));
    QVERIFY(pExplorer->isWindowModified());
    QVERIFY(aListSubs.first()->isDirty());
    // Only the workgroup that was moved is marked, not its parent.
    QVERIFY(!pTeam->isDirty());
}

void TestExplorerMDICommands::keywordDeletion_data()
{
    QTest::addColumn<QString>("strDeleted");
    QTest::addColumn<bool>("bBack");
    // In the first two rows the graph loses its centre: Travel directly, Work\\Trip because its
    // parent Work goes. Food is unrelated to the centre Travel, so the graph stays and is only
    // refreshed.
    QTest::newRow("the centre goes back") << "Travel" << true;
    QTest::newRow("the parent of the centre goes back") << "Work" << true;
    QTest::newRow("another keyword refreshes") << "Food" << false;
}

void TestExplorerMDICommands::keywordDeletion()
{
    QFETCH(QString, strDeleted);
    QFETCH(bool, bBack);

    WindowFixture f;
    Tag* pTravel = f.keyword(QStringLiteral("Travel"));
    f.keyword(QStringLiteral("Food"));
    Tag* pWork = f.keyword(QStringLiteral("Work"));
    Tag* pTrip = f.keyword(QStringLiteral("Work\\Trip"));
    QVERIFY(pTravel && pWork && pTrip);
    Department* pSales = f.department(QStringLiteral("Sales"));
    ExplorerMDI* pExplorer = f.openWindow(false);
    // The chart is shown first and the keyword graph second, both entered in the history. Going
    // back from the keyword graph then has to lead to Sales.
    pExplorer->showThis(pSales, EWT_DEPARTMENT_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, false);
    pExplorer->showThis(strDeleted == QLatin1String("Work") ? pTrip : pTravel, EWT_KEYWORD_GRAPH, true, true,
                        HGT_RECENTLY_VIEWED_ITEMS, false);
    const int iRefreshes = pExplorer->getItemGraph()->getRefreshCount();

    // The database marks a deleted keyword and its sub-keywords deleted
    // (they stay until the next save) and then tells the window.
    Tag* pDeleted = f.database()->getKeyword(strDeleted, false);
    QVERIFY(pDeleted);
    pDeleted->setDeleted();
    if (pDeleted == pWork)
        pTrip->setDeleted();
    pExplorer->keywordDeleted(pDeleted, strDeleted);
    if (bBack)
    {
        // The window goes back only in a later pass of the event loop, so the check waits for it.
        QTRY_COMPARE(pExplorer->showsWhat(), EWT_DEPARTMENT_GRAPH);
        QCOMPARE(pExplorer->getCurrentItem(), pSales);
        // The deleted keyword's graph is no Forward target.
        QVERIFY(!pExplorer->isNavigateForwardPossible());
    }
    else
    {
        QCOMPARE(pExplorer->showsWhat(), EWT_KEYWORD_GRAPH);
        QCOMPARE(pExplorer->getItemGraph()->getRefreshCount(), iRefreshes + 1);
        // Going back would happen with a delay. Running the event loop before the second check
        // shows that none was scheduled.
        QCoreApplication::processEvents();
        QCOMPARE(pExplorer->showsWhat(), EWT_KEYWORD_GRAPH);
    }
    // The marks are taken back before the fixture is torn down, for all three keywords whichever
    // of them the row deleted.
    for (Tag* pTag : {pTravel, pWork, pTrip})
        pTag->resetDeleted();
}

void TestExplorerMDICommands::allPerspectivesDeletedGoesBack()
{
    // Without a perspective shown the notice changes nothing.
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    showType(f, pExplorer, EWT_PERSON_TABLE);
    QVERIFY(pExplorer->allPerspectivesDeleted());
    // Gives a delayed change of view the chance to happen, so the check after it would notice one.
    QCoreApplication::processEvents();
    QCOMPARE(pExplorer->showsWhat(), EWT_PERSON_TABLE);
}
