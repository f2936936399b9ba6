/*
 * Follows the format values of the graph between the settings, the graph and its preview. A new
 * graph takes its start values from the keys when f.chart() opens it, so tests that want other
 * start values write the keys before that call. Most values exist twice, and the bPreview argument
 * chooses the set for the graph or the one for the preview. Several checks ask whether a key
 * exists at all, so they count on settings that are empty when a test begins.
 */
#include "tst_DepartmentGraphFormat.h"

#include "ChartFixture.h"

#include "../support/TestSupport.h"

#include "Functions/Functions.h"

#include <QSettings>

namespace
{
// Reads through a new QSettings object, which sees what other objects in the same process have
// written. A key that was not written gives an invalid QVariant, which lets the tests tell a
// missing key from a stored false.
QVariant key(const QString& strKey)
{
    QSettings aSettings;
    return aSettings.value(QStringLiteral("DepartmentGraph/") + strKey);
}

// The keys of the eight optional lines of a card, the same eight that cardHeight() counts.
// "ShowHierNameParts" is not among them because it adds no line.
const char* const CARD_KEYS[] = {"ShowSalutations",  "ShowInitials",         "ShowShortnames",
                                 "ShowStatus",       "ShowPersonnelIDs",     "ShowTelephoneNumbers",
                                 "ShowMobileNumbers", "ShowEMailAddresses"};
} // namespace

// These are not the values that setDefaultFormatting() writes. Without keys there is no limit of
// characters, boxes may grow higher and names keep to one line; default formatting sets a limit of
// 60, fixes the height and allows several lines.
void TestDepartmentGraphFormat::startValuesFromEmptySettings()
{
    ChartFixture f;
    f.department(QStringLiteral("Sales"));
    DepartmentGraph* pGraph = f.chart();
    for (bool bPreview : {false, true})
    {
        QCOMPARE(pGraph->getAlignment(bPreview), DGA_MIXED);
        QCOMPARE(pGraph->getMinDepartmentControlSize(bPreview), QSize(120, 44));
        // -1 stands for no limit.
        QCOMPARE(pGraph->getMaxDepartmentChars(bPreview), -1);
        QVERIFY(pGraph->getDepartmentsCanBeWider(bPreview));
        QVERIFY(pGraph->getDepartmentsCanBeHigher(bPreview));
        QVERIFY(!pGraph->getDepartmentsMultiLinesAllowed(bPreview));
        QVERIFY(pGraph->getDepartmentsShowManager(bPreview));
        QVERIFY(pGraph->getDepartmentsShowMemberCount(bPreview));
        QVERIFY(pGraph->getDepartmentsShowMembers(bPreview));
        QVERIFY(!pGraph->getDepartmentsShowManagerBusinessCardsOnly(bPreview));
        QCOMPARE(pGraph->getZoomFactor(bPreview), 100);
        QCOMPARE(pGraph->getDefaultDepartmentBkdColor(bPreview), QColor(Qt::white));
    }
    QCOMPARE(pGraph->getDifY(false), 20);
    QCOMPARE(pGraph->getDifX(false), 15);
    QVERIFY(!pGraph->isShowHierarchicalNameParts());
    QVERIFY(!pGraph->isShowSalutations() && !pGraph->isShowInitials() && !pGraph->isShowShortnames() &&
            !pGraph->isShowStatus() && !pGraph->isShowEmployeeIDs() && !pGraph->isShowTelephoneNumbers() &&
            !pGraph->isShowMobileNumbers() && !pGraph->isShowEMailAddresses());
    QVERIFY(pGraph->isShowNativePersonColors());
    QCOMPARE(pGraph->getBkdBrush().color(), QColor(252, 237, 198));
    QCOMPARE(pGraph->getBkdBrush().style(), Qt::SolidPattern);
    QCOMPARE(pGraph->getFontDepartmentControl(false).family(), QStringLiteral("Arial"));
    QCOMPARE(pGraph->getFontDepartmentControl(false).pointSize(), 8);
}

void TestDepartmentGraphFormat::startValuesFollowTheKeys()
{
    ChartFixture f;
    // The defaults go into the settings before the chart is opened; f.chart() below is the moment
    // at which the new graph reads them.
    DepartmentGraph::setDefaultAlignment(DGA_BELOW_EACH_OTHER);
    DepartmentGraph::setDefaultDifX(30);
    DepartmentGraph::setDefaultMinDeptWidth(150);
    DepartmentGraph::setDefaultZoomFactor(250);
    DepartmentGraph::writeCardField("ShowStatus", true);
    {
        QSettings aSettings;
        aSettings.setValue(QStringLiteral("DepartmentGraph/ShowManagerBCOnly"), true);
        aSettings.setValue(QStringLiteral("DepartmentGraph/ShowNativePersonColors"), false);
    }
    DepartmentGraph* pGraph = f.chart();
    QCOMPARE(pGraph->getAlignment(false), DGA_BELOW_EACH_OTHER);
    QCOMPARE(pGraph->getDifX(false), 30);
    // Only the width has a key here, so the height keeps its start value of 44.
    QCOMPARE(pGraph->getMinDepartmentControlSize(true), QSize(150, 44));
    QVERIFY(pGraph->isShowStatus());
    // Written but never read: a new graph starts at 100 % with manager
    // cards only off and native colours on.
    QCOMPARE(pGraph->getZoomFactor(false), 100);
    QVERIFY(!pGraph->getDepartmentsShowManagerBusinessCardsOnly(false));
    QVERIFY(pGraph->isShowNativePersonColors());
}

void TestDepartmentGraphFormat::keysOutOfRangeAreClamped()
{
    // A hand-edited file: sizes and distances are taken into the ranges of
    // the format pages, so that the layout cannot overflow.
    {
        // 2147483647 is the largest 32-bit int: adding just 1 to it would overflow, so a layout
        // must not get to see it.
        QSettings aSettings;
        aSettings.setValue(QStringLiteral("DepartmentGraph/MinUnitControlHeight"), 2147483647);
        aSettings.setValue(QStringLiteral("DepartmentGraph/MinUnitControlWidth"), -40);
        aSettings.setValue(QStringLiteral("DepartmentGraph/MinVerticalDistance"), 2147483647);
        aSettings.setValue(QStringLiteral("DepartmentGraph/MinHorizontalDistance"), -3);
        aSettings.setValue(QStringLiteral("DepartmentGraph/DepartmentSymbolLabelLimit"), -100);
    }
    // No chart is needed, because the static getters read the keys themselves. The huge height
    // becomes 10000, the width of -40 becomes 120, the distances become 200 and 0, and the limit
    // of -100 becomes -1, which means no limit.
    QCOMPARE(DepartmentGraph::getDefaultMinDepartmentControlSize(), QSize(120, 10000));
    QCOMPARE(DepartmentGraph::getDefaultDifY(), 200);
    QCOMPARE(DepartmentGraph::getDefaultDifX(), 0);
    QCOMPARE(DepartmentGraph::getDefaultMaxChars(), -1);
}

void TestDepartmentGraphFormat::defaultFormattingYesWritesTheKeys()
{
    ChartFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    // A colour other than the default, so that its reset to white can be seen at the end.
    pSales->setBkdColor(Qt::red);
    DepartmentGraph* pGraph = f.chart();
    QVERIFY(pGraph->setZoomFactor(100, false));
    // Switched on beforehand for the same reason: the reset has to turn it off again.
    pGraph->setDefaultShowSalutations(true);
    // The answer has to be in the queue before the call that asks the question.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pGraph->setDefaultFormatting(false));

    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Resetting Format Values..."));
    QCOMPARE(aRecord.strText,
             QStringLiteral("Default formatting will use predefined grid, colors, etc.\nWould you like to proceed?"));
    QCOMPARE(aRecord.eButtons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(aRecord.eDefaultButton, QMessageBox::Yes);

    QCOMPARE(key("Alignment").toInt(), 4);
    QCOMPARE(key("MinVerticalDistance").toInt(), 20);
    QCOMPARE(key("MinHorizontalDistance").toInt(), 15);
    QCOMPARE(key("UnitZoomFactor").toInt(), 100);
    // The colour is stored with 16 bits for each channel, so the 8-bit values are multiplied by
    // 257: 252 gives 64764, 237 gives 60909 and 198 gives 50886.
    QCOMPARE(key("UnitGraphBkgColor").toString(), QStringLiteral("64764,60909,50886,1"));
    QCOMPARE(key("DepartmentSymbolsCanBeWider").toBool(), true);
    QCOMPARE(key("DepartmentSymbolsMultiLine").toBool(), true);
    QCOMPARE(key("DepartmentSymbolLabelLimit").toInt(), 60);
    QCOMPARE(key("MinUnitControlWidth").toInt(), 120);
    QCOMPARE(key("MinUnitControlHeight").toInt(), 44);
    QCOMPARE(key("ShowManagerNames").toBool(), true);
    QCOMPARE(key("ShowMemberCount").toBool(), true);
    QCOMPARE(key("ShowMembers").toBool(), true);
    QCOMPARE(key("ShowHierNameParts").toBool(), true);
    // The keys must be written as false. A missing key would read as false too, hence the
    // additional isValid().
    for (const char* strKey : CARD_KEYS)
        QVERIFY2(key(QLatin1String(strKey)).isValid() && !key(QLatin1String(strKey)).toBool(), strKey);
    // Left alone.
    QVERIFY(!key("DepartmentSymbolsSplitText").isValid());
    QVERIFY(!key("ChangeDirectly").isValid());

    // Called for the graph, default formatting must bring the preview to the same values.
    for (bool bPreview : {false, true})
    {
        QCOMPARE(pGraph->getAlignment(bPreview), DGA_MIXED);
        QCOMPARE(pGraph->getDifY(bPreview), 20);
        QCOMPARE(pGraph->getDifX(bPreview), 15);
        QCOMPARE(pGraph->getMaxDepartmentChars(bPreview), 60);
        QVERIFY(!pGraph->getDepartmentsCanBeHigher(bPreview));
        QVERIFY(pGraph->getDepartmentsMultiLinesAllowed(bPreview));
        QCOMPARE(pGraph->getZoomFactor(bPreview), 100);
    }
    QVERIFY(pGraph->isShowHierarchicalNameParts());
    QVERIFY(!pGraph->isShowSalutations());
    // With all optional lines off, a card has its base height.
    QCOMPARE(pGraph->getBusinessCardHeight(), 36);
    QCOMPARE(pSales->getBkdColor(), QColor(Qt::white));
    QCOMPARE(pGraph->getBkdBrush().color(), QColor(252, 237, 198));
}

void TestDepartmentGraphFormat::defaultFormattingNoChangesNothing()
{
    ChartFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    pSales->setBkdColor(Qt::red);
    // Differs from the 20 that default formatting would set, so an unwanted reset would show in
    // the graph and in the key.
    DepartmentGraph::setDefaultDifY(33);
    DepartmentGraph* pGraph = f.chart();
    const QPoint aBefore = f.box(pSales)->pos(false);
    TestSupport::prompts().queueButton(QMessageBox::No);
    // The answer No comes back as false, which tells the caller that nothing was done.
    QVERIFY(!pGraph->setDefaultFormatting(false));
    QCOMPARE(pGraph->getDifY(false), 33);
    QCOMPARE(pGraph->getMaxDepartmentChars(false), -1);
    QCOMPARE(pSales->getBkdColor(), QColor(Qt::red));
    QCOMPARE(f.box(pSales)->pos(false), aBefore);
    QCOMPARE(key("MinVerticalDistance").toInt(), 33);
    // These two keys were not written before, so they have to be still missing; a default value
    // written by the refused call would show here.
    QVERIFY(!key("Alignment").isValid());
    QVERIFY(!key("ShowHierNameParts").isValid());
}

void TestDepartmentGraphFormat::cardHeight()
{
    ChartFixture f;
    DepartmentGraph* pGraph = f.chart();
    QCOMPARE(pGraph->calculateBusinessCardHeight(), 36);
    // "ShowHierNameParts" is not a line of its own.
    pGraph->setDefaultShowHierarchicalNameParts(true);
    QCOMPARE(pGraph->calculateBusinessCardHeight(), 36);
    pGraph->setDefaultShowSalutations(true);
    pGraph->setDefaultShowInitials(true);
    pGraph->setDefaultShowShortnames(true);
    pGraph->setDefaultShowStatus(true);
    pGraph->setDefaultShowEmployeeIDs(true);
    pGraph->setDefaultShowTelephoneNumbers(true);
    pGraph->setDefaultShowMobileNumbers(true);
    pGraph->setDefaultShowEMailAddresses(true);
    const int iLineHeight = QFontMetrics(pGraph->getFontDepartmentControl(false)).height();
    // Each of the eight lines adds the line height less one pixel. With a line height of 14 that
    // is 13 * 8 + 36 = 140.
    QCOMPARE(pGraph->calculateBusinessCardHeight(), (iLineHeight - 1) * 8 + 36);
    // The stored height must match the calculated one without a further call, so the setters have
    // to keep it up to date.
    QCOMPARE(pGraph->getBusinessCardHeight(), (iLineHeight - 1) * 8 + 36);
    // The setters write through to the settings, so each of the eight keys must now be true.
    for (const char* strKey : CARD_KEYS)
        QVERIFY2(key(QLatin1String(strKey)).toBool(), strKey);
}

void TestDepartmentGraphFormat::previewSettersLeaveTheGraph()
{
    ChartFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    f.department(QStringLiteral("Service"));
    DepartmentGraph* pGraph = f.chart();
    const QPoint aBefore = f.box(pSales)->pos(false);
    // From here on each setter gets true for the preview. The graph's own values and the position
    // of the box must stay as they were.
    QVERIFY(pGraph->setDifX(80, true));
    QVERIFY(pGraph->setMinDepartmentControlSize(QSize(200, 60), true));
    QVERIFY(pGraph->setDepartmentsShowManager(false, true));
    QVERIFY(pGraph->setAlignment(DGA_BELOW_EACH_OTHER, true));
    QCOMPARE(pGraph->getDifX(false), 15);
    QCOMPARE(pGraph->getMinDepartmentControlSize(false), QSize(120, 44));
    QVERIFY(pGraph->getDepartmentsShowManager(false));
    QCOMPARE(pGraph->getAlignment(false), DGA_MIXED);
    QCOMPARE(pGraph->getAlignment(true), DGA_BELOW_EACH_OTHER);
    QCOMPARE(f.box(pSales)->pos(false), aBefore);

    // The bulk setter applies them.
    QVERIFY(pGraph->setFormatValuesGraph(false, Qt::white, QColor(), DGA_SIDE_BY_SIDE, 40, 30, 100));
    // The numbers at the end of the call are the horizontal distance, the vertical distance and
    // the zoom, in this order.
    QCOMPARE(pGraph->getDifX(false), 40);
    QCOMPARE(pGraph->getDifY(false), 30);
    QCOMPARE(pGraph->getAlignment(false), DGA_SIDE_BY_SIDE);
    QVERIFY(pGraph->setFormatValuesDepartmentSymbols(false, QSize(150, 50), false, false, false, -1, true, false,
                                                     true, true, true, false));
    // Growing wider, several lines and growing higher are all off in this call, so the box takes
    // exactly the minimum size whatever its text needs.
    QCOMPARE(f.box(pSales)->size(false), QSize(150, 50));
}

void TestDepartmentGraphFormat::resetPreviewValues()
{
    ChartFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    f.department(QStringLiteral("North"), pSales);
    DepartmentGraph* pGraph = f.chart();
    // The values differ from the start values, so one that the reset forgets to take over would
    // still show its old state in the preview.
    QVERIFY(pGraph->setFormatValuesGraph(false, Qt::yellow, Qt::blue, DGA_SIDE_BY_SIDE, 40, 30, 150));
    // The three switches after the size are growing wider, several lines and growing higher; then
    // comes the limit of 12 characters.
    QVERIFY(pGraph->setFormatValuesDepartmentSymbols(false, QSize(150, 50), false, true, false, 12, true, true,
                                                     false, false, true, false));
    QVERIFY(pGraph->setDepartmentsShowManagerBusinessCardsOnly(true, true));
    QVERIFY(pGraph->resetPreviewValues());
    QCOMPARE(pGraph->getAlignment(true), pGraph->getAlignment(false));
    QCOMPARE(pGraph->getDifX(true), 40);
    QCOMPARE(pGraph->getDifY(true), 30);
    QCOMPARE(pGraph->getZoomFactor(true), 150);
    QCOMPARE(pGraph->getMinDepartmentControlSize(true), QSize(150, 50));
    QCOMPARE(pGraph->getMaxDepartmentChars(true), 12);
    QCOMPARE(pGraph->getDepartmentsCanBeWider(true), false);
    QCOMPARE(pGraph->getDepartmentsMultiLinesAllowed(true), true);
    QCOMPARE(pGraph->getDepartmentsCanBeHigher(true), false);
    QCOMPARE(pGraph->getDepartmentsShowManager(true), false);
    QCOMPARE(pGraph->getDepartmentsShowMemberCount(true), false);
    QCOMPARE(pGraph->getDepartmentsShowMembers(true), true);
    QCOMPARE(pGraph->getDefaultDepartmentBkdColor(true), QColor(Qt::yellow));
    QCOMPARE(pGraph->getDefaultDepartmentFontColor(true), QColor(Qt::blue));
    QCOMPARE(pGraph->getFontDepartmentControl(true), pGraph->getFontDepartmentControl(false));
    // The boxes' values too.
    DepartmentControl* pBox = f.box(pSales);
    // Each box holds its own values twice as well, and the reset has to go through the boxes and
    // not just through the graph.
    QCOMPARE(pBox->pos(true), pBox->pos(false));
    QCOMPARE(pBox->size(true), pBox->size(false));
    QCOMPARE(pBox->isVisible(true), pBox->isVisible(false));
    QCOMPARE(pBox->isShowSubs(true), pBox->isShowSubs(false));
    // The department has a sub-department, so its box has a field for opening and closing.
    QVERIFY(pBox->getOnOffField());
}

void TestDepartmentGraphFormat::zoomFactor()
{
    ChartFixture f;
    f.department(QStringLiteral("Sales"));
    DepartmentGraph* pGraph = f.chart();
    // Zero is refused and the old factor stays, whereas a factor that is too large is accepted and
    // cut down, as the call with 5000 shows.
    QVERIFY(!pGraph->setZoomFactor(0, false));
    QCOMPARE(pGraph->getZoomFactor(false), 100);
    QVERIFY(pGraph->setZoomFactor(200, false));
    QCOMPARE(pGraph->getWorkspace()->getZoomScale(), 2.0f);
    // At 200 % position and size are both doubled, and getUnzoomedRect() has to be the exact way
    // back.
    QCOMPARE(pGraph->getZoomedRect(QRect(10, 20, 30, 40)), QRect(20, 40, 60, 80));
    QCOMPARE(pGraph->getUnzoomedRect(QRect(20, 40, 60, 80)), QRect(10, 20, 30, 40));
    QVERIFY(pGraph->setZoomFactor(5000, false));
    // The graph stops at 3000, while the preview keeps the 5000 that was asked for, so the two
    // sets can differ after a single call.
    QCOMPARE(pGraph->getZoomFactor(false), 3000);
    QCOMPARE(pGraph->getZoomFactor(true), 5000);
    // Starts close to the lower end: one step out goes from 6 to 1, and a further one stays at 1
    // and still reports success. The factor therefore does not reach zero, which setZoomFactor()
    // would refuse.
    QVERIFY(pGraph->setZoomFactor(6, false));
    QVERIFY(pGraph->zoomOut());
    QCOMPARE(pGraph->getZoomFactor(false), 1);
    QVERIFY(pGraph->zoomOut());
    QCOMPARE(pGraph->getZoomFactor(false), 1);
}
