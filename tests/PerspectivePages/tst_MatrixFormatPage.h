/*
 * Drives the page through its real widgets, then compares what the page shows with what the
 * Perspective behind it holds. While the change-directly check is on, an edit reaches the
 * perspective at once; once it is clicked off, edits stay on the page until the box's applyHdl()
 * sends them. Tests therefore open the fixture, show the box, fetch the page and settle that check
 * before they edit anything. The skin table tests instead build a page of their own on an empty
 * perspective, so that filled cells cannot influence the sizes. Settings and recorded prompts are
 * shared between tests and are reset before each one.
 */
#pragma once
// The format page of a perspective and its twelve skins: defaults without a
// graph, direct and applied changes, the setting written only by a real
// apply, interlocks, colour dialogs, a pen the style list lacks, typed row
// counts, and format values kept through a save.

#include "PerspectivePagesFixture.h"
#include "../PropertyBox/CutLabels.h"

#include "Databases/Databases.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphFormat.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>

class TestMatrixFormatPage : public QObject
{
    Q_OBJECT

    static bool hasChangeDirectlySetting()
    {
        // Asks whether the key exists, not what it holds. Reading it with value().toBool() would
        // give false both for a stored false and for a key that was never written.
        return QSettings().contains(QStringLiteral("MatrixGraph/ChangeDirectly"));
    }

    // A perspective whose cells are all empty, in a graph of its own.
    struct Empty
    {
        // Not owned here: it is created through the database's perspectives, and nothing in these
        // tests deletes it.
        Perspective* pPerspective = nullptr;
        // Owned here. The tests declare Empty after the fixture, so the graph is destroyed before
        // the fixture that gave it its database.
        std::unique_ptr<MatrixGraph> pGraph;
    };
    // Fills rEmpty in two steps and returns false if either gives nothing. Callers wrap it in
    // QVERIFY, because they go on to use the perspective and the graph's workspace without
    // checking them again.
    static bool openEmpty(PerspectivePagesFixture& r, Empty& rEmpty)
    {
        rEmpty.pPerspective = r.f.pOrgaDB->getPerspectives().createPerspective(QStringLiteral("Empty"), QString());
        if (!rEmpty.pPerspective)
            return false;
        rEmpty.pGraph = std::make_unique<MatrixGraph>(nullptr, nullptr, r.f.pOrgaDB, rEmpty.pPerspective);
        return rEmpty.pGraph->getWorkspace() != nullptr;
    }

    // Makes a cell that has only a text. The cast gives the null pointer a type, which selects the
    // constructor taking a Country. The tests hand the result straight to Matrix::put() and never
    // delete it themselves.
    static MatrixItem* label(const QString& strLabel)
    {
        return new MatrixItem(strLabel, static_cast<Country*>(nullptr));
    }

private slots:
    // Qt Test runs this before each test function and before each data row. Without the reset, a
    // ChangeDirectly key written by one test would still be found by hasChangeDirectlySetting() in
    // the next.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    void noLabelIsCutOnThePerspectivesPages()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        const QStringList strListCut = cutLabelsOfTheBox(r.f.box());
        // The joined list is the failure message, one entry per line, so a single failing run
        // names all the cut labels.
        QVERIFY2(strListCut.isEmpty(), qPrintable(strListCut.join(QLatin1Char('\n'))));
    }

    // The page is built by hand with a null graph, on the plain box fixture. It is disabled but
    // must still show usable numbers; the six sizes are the same as those of skin 1 in
    // skins_data(), while the inclination is 14 rather than 0.
    void withoutAGraphThePageShowsTheDefaults()
    {
        PropertyBoxFixture f;
        PropertyTabMatrixGraphFormat aPage(f.box(), nullptr);
        QVERIFY(!aPage.isEnabled());
        QCOMPARE(aPage.getWidthBox()->value(), 75);
        QCOMPARE(aPage.getDepthBox()->value(), 48);
        QCOMPARE(aPage.getHeightBox()->value(), 1);
        QCOMPARE(aPage.getRaisedHeightBox()->value(), 10);
        QCOMPARE(aPage.getInclinationSlider()->value(), 14);
        QCOMPARE(aPage.getInclinationLabel()->text(), QStringLiteral("14 %"));
        QCOMPARE(aPage.getRowsBox()->value(), 30);
        QCOMPARE(aPage.getColumnsBox()->value(), 15);
        // Compared with the function, not with a literal, so a changed default pen needs no edit
        // here.
        QCOMPARE(aPage.getPen(), Perspective::getDefaultGridLinePen());
        QVERIFY(aPage.getChangeDirectlyCheck()->isChecked());
        QVERIFY(!aPage.getUsePermanentlyCheck()->isChecked());
        // Having no graph to send to counts as success, not as a failed apply.
        QVERIFY(aPage.apply());
    }

    void theRaisedHeightSendsTheHeightToo()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        QVERIFY(pPage->getChangeDirectlyCheck()->isChecked());
        // Derived from the stored value so that it surely differs from it: a stored 1 becomes 4.
        const int iHeight = r.pPerspective->getZGridSize() + 3;
        {
            // With its signals blocked the box takes the new height without telling the page, so
            // the perspective still has the old one. Only the raised height's handler can then
            // bring it across, which is what this test proves. The blocker must end before the
            // next change.
            const QSignalBlocker aBlocker(pPage->getHeightBox());
            pPage->getHeightBox()->setValue(iHeight);
        }
        // One more than the stored value, because a spin box set to the value it already has emits
        // no signal and nothing would be sent.
        pPage->getRaisedHeightBox()->setValue(r.pPerspective->getZGridSizeSelected() + 1);
        QCOMPARE(r.pPerspective->getZGridSize(), iHeight);
        QCOMPARE(r.pPerspective->getZGridSizeSelected(), pPage->getRaisedHeightBox()->value());
        QVERIFY(!r.applyShown());
    }

    void withoutChangeDirectlyApplySendsEveryValue()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        pPage->getChangeDirectlyCheck()->click();
        // Turning the check off is no format change: no Apply appears, and the setting is not
        // written until values are really applied.
        QVERIFY(!r.applyShown());
        QVERIFY(!hasChangeDirectlySetting());
        const int iWidth = r.pPerspective->getHorGridSize() + 10;
        // Steps aside to 21 if the perspective already has 20, so that moving the slider is a real
        // change and the later inequality check means something.
        const int iInclination = r.pPerspective->getInclination() == 20 ? 21 : 20;
        pPage->getWidthBox()->setValue(iWidth);
        QVERIFY(r.applyShown());
        pPage->getInclinationSlider()->setValue(iInclination);
        // Entry 3 is the dashed line, as the check after the apply shows. The other tests use 0
        // for no line, 1 for solid and 2 for dotted.
        pPage->getGridStyleBox()->setCurrentIndex(3);
        // The label follows the slider at once, although the perspective still waits for the
        // apply.
        QCOMPARE(pPage->getInclinationLabel()->text(), QStringLiteral("%1 %").arg(iInclination));
        // These two checks must come before applyHdl(): they show that the edits were held back,
        // which the comparisons after it cannot.
        QVERIFY(r.pPerspective->getHorGridSize() != iWidth);
        QVERIFY(r.pPerspective->getInclination() != iInclination);

        r.f.box()->applyHdl();
        QCOMPARE(r.pPerspective->getHorGridSize(), iWidth);
        QCOMPARE(r.pPerspective->getInclination(), iInclination);
        QCOMPARE(r.pPerspective->getGridLinePen().style(), Qt::DashLine);
        QCOMPARE(QSettings().value(QStringLiteral("MatrixGraph/ChangeDirectly")).toBool(), false);
        QVERIFY(!r.applyShown());
        QVERIFY(!pPage->isDirty());
    }

    // Counterpart of the test above: the check is off here too, but no format value was touched.
    // apply() still succeeds, yet leaves the setting unwritten, so toggling the check alone is not
    // remembered.
    void aCleanPageWritesNothing()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        pPage->getChangeDirectlyCheck()->click();
        QVERIFY(pPage->apply());
        QVERIFY(!hasChangeDirectlySetting());
    }

    void theInterlocksOfTheButtons()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        // Without a line there is no colour to choose, so the colour button goes off together with
        // the pen. Picking a visible style below must bring it back.
        pPage->getGridStyleBox()->setCurrentIndex(0);
        QVERIFY(!pPage->getGridColorButton()->isEnabled());
        QCOMPARE(r.pPerspective->getGridLinePen().style(), Qt::NoPen);
        pPage->getGridStyleBox()->setCurrentIndex(2);
        QVERIFY(pPage->getGridColorButton()->isEnabled());
        QCOMPARE(r.pPerspective->getGridLinePen().style(), Qt::DotLine);
        // The sample may start either way. Clicking only when the box is unchecked gives a known
        // start, so the click further down surely unchecks it.
        if (!pPage->getPaintEmptyCellsCheck()->isChecked())
            pPage->getPaintEmptyCellsCheck()->click();
        QVERIFY(pPage->getFillButton()->isEnabled());
        pPage->getPaintEmptyCellsCheck()->click();
        QVERIFY(!pPage->getFillButton()->isEnabled());
        QVERIFY(!r.pPerspective->isPaintEmptyCells());
    }

    // Covers two ways of asking for a colour. The grid and fill buttons go through the recorded
    // prompts, which take queued answers; the highlights button opens a real QColorDialog that a
    // ModalDriver has to operate.
    void colourDialogs()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        // With direct changes off, the Apply button shows whether a dialog changed anything, and
        // the perspective stays untouched until the end.
        pPage->getChangeDirectlyCheck()->click();
        const QPen aPen = pPage->getPen();
        // Cancelled: nothing changes, no Apply.
        pPage->getGridColorButton()->click();
        // No choice was queued, so this prompt ends as a cancel; it is recorded all the same.
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_COLOR);
        QCOMPARE(TestSupport::prompts().last().strTitle, QString());
        QCOMPARE(pPage->getPen(), aPen);
        QVERIFY(!r.applyShown());
        {
            // The action must be queued before the click, because the click does not return until
            // the modal dialog is closed.
            ModalDriver aDriver;
            aDriver.queue([](QColorDialog* pDialog) { pDialog->reject(); });
            pPage->getHighlightsButton()->click();
        }
        QVERIFY(!r.applyShown());

        TestSupport::prompts().queueChoice(QColor(10, 20, 30));
        pPage->getGridColorButton()->click();
        QCOMPARE(pPage->getPen().color(), QColor(10, 20, 30));
        // Only the colour is taken from the dialog; the line style of the old pen stays.
        QCOMPARE(pPage->getPen().style(), aPen.style());
        QVERIFY(r.applyShown());
        TestSupport::prompts().queueChoice(QColor(40, 50, 60));
        // This button follows the paint-empty-cells check, and click() does nothing on a disabled
        // button. Enabling it by force makes the test independent of the sample's state.
        pPage->getFillButton()->setEnabled(true);
        pPage->getFillButton()->click();
        QCOMPARE(pPage->getFillBrush(), QBrush(QColor(40, 50, 60), Qt::SolidPattern));
        {
            ModalDriver aDriver;
            aDriver.queue([](QColorDialog* pDialog) {
                pDialog->setCurrentColor(QColor(200, 0, 0));
                pDialog->accept();
            });
            pPage->getHighlightsButton()->click();
        }
        // The chosen colour is combined with a fixed pattern: diagonal crosses for highlights,
        // solid for the fill above.
        QCOMPARE(pPage->getSelectedItemsBrush(), QBrush(QColor(200, 0, 0), Qt::DiagCrossPattern));
        r.f.box()->applyHdl();
        QCOMPARE(r.pPerspective->getGridLinePen().color(), QColor(10, 20, 30));
        QCOMPARE(r.pPerspective->getBrush().color(), QColor(40, 50, 60));
        QCOMPARE(r.pPerspective->getSelectedItemsBrush(), QBrush(QColor(200, 0, 0), Qt::DiagCrossPattern));
    }

    // The style list has no entry for dash-dot-dot. The page must carry such a pen unchanged
    // instead of replacing it with some listed style.
    void aPenTheListLacksIsKept()
    {
        PerspectivePagesFixture r;
        // Opened but not yet shown: the pen has to be in the perspective before the page reads it.
        QVERIFY(r.open());
        QPen aPen(QColor(1, 2, 3));
        aPen.setWidth(2);
        aPen.setStyle(Qt::DashDotDotLine);
        r.pPerspective->setGridLinePen(aPen);
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        QVERIFY(pPage->getChangeDirectlyCheck()->isChecked());
        // No entry is selected, which is how the page shows a style it cannot name. The pen itself
        // is held apart from the list.
        QCOMPARE(pPage->getGridStyleBox()->currentIndex(), -1);
        QCOMPARE(pPage->getPen(), aPen);
        // Direct changes are on, so a page that treated its own filling as user input would
        // already have overwritten the pen here.
        QCOMPARE(r.pPerspective->getGridLinePen(), aPen);
        // Another perspective shown, then this one again.
        MatrixGraph aOther(nullptr, nullptr, r.f.pOrgaDB, r.pOther);
        // aOther lives on this function's stack, so the page must be given the fixture's graph
        // again before the function ends.
        pPage->setMatrixGraph(&aOther);
        pPage->setMatrixGraph(r.pGraph.get());
        QVERIFY(r.showBox());
        QCOMPARE(r.pPerspective->getGridLinePen(), aPen);
        QVERIFY(!r.applyShown());
        // The user's choice of a style changes it.
        r.page<PropertyTabMatrixGraphFormat>()->getGridStyleBox()->setCurrentIndex(1);
        QCOMPARE(r.pPerspective->getGridLinePen().style(), Qt::SolidLine);
        // Choosing a listed style replaces the style only; the unusual pen's colour survives.
        QCOMPARE(r.pPerspective->getGridLinePen().color(), QColor(1, 2, 3));
    }

    // While the user types 30, the box passes through 3. Sending that would shrink the matrix to
    // three rows and drop the item in row 20, so the count may only go out when typing ends.
    void aTypedRowCountIsSentWhenTypingEnds()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        r.pGraph->getWorkspace()->setRowCount(45);
        Matrix* pMatrix = r.pPerspective->getMatrix();
        // Row 20 fits into 45 and into 30 rows but not into 3, so this item reveals a premature
        // shrink even if the final count is right.
        QVERIFY(pMatrix->put(label(QStringLiteral("row 20")), Cell(20, 1)));
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        QSpinBox* pRows = pPage->getRowsBox();
        QCOMPARE(pRows->value(), 45);
        // Selects the old number so that the keys replace 45 instead of being added to it.
        pRows->selectAll();
        QTest::keyClicks(pRows, QStringLiteral("3"));
        QCOMPARE(pMatrix->getRowCount(), 45);
        QTest::keyClicks(pRows, QStringLiteral("0"));
        // Return ends the editing and so triggers the sending.
        QTest::keyClick(pRows, Qt::Key_Return);
        QCOMPARE(pMatrix->getRowCount(), 30);
        QVERIFY(pMatrix->get(20, 1));
        QCOMPARE(pMatrix->get(20, 1)->getLabel(), QStringLiteral("row 20"));
    }

    void formatValuesUsedPermanentlyAreSaved()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        pPage->getChangeDirectlyCheck()->click();
        pPage->getUsePermanentlyCheck()->click();
        // Unlike the change-directly check, this one is a value of the perspective, so clicking it
        // alone brings up Apply.
        QVERIFY(r.applyShown());
        const int iDepth = r.pPerspective->getVertGridSize() + 7;
        pPage->getDepthBox()->setValue(iDepth);
        pPage->getColumnsBox()->setValue(r.pPerspective->getColumnCount() + 2);
        // Read back from the box, which limits what it is given to its own range.
        const int iColumns = pPage->getColumnsBox()->value();
        r.f.box()->applyHdl();
        QVERIFY(r.pPerspective->isSaveFormatValues());
        QVERIFY(r.pPerspective->isDirty());
        // The key links the two copies: the loaded database has perspective objects of its own, so
        // the pointer is no use for finding the saved one.
        const QString strKey = r.pPerspective->getKey();
        QVERIFY(r.f.pOrgaDB->save(false));

        // A second set of databases reads the file afresh, so the values compared below come from
        // disk and not from the objects edited above.
        Databases aDatabases;
        OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(r.f.strSampleFile);
        QVERIFY(pLoaded);
        const Perspective* pAgain = pLoaded->getPerspectives().getPerspectiveByKey(strKey);
        QVERIFY(pAgain);
        QCOMPARE(pAgain->getVertGridSize(), iDepth);
        QCOMPARE(pAgain->getColumnCount(), iColumns);
        pLoaded->close(true);
        // Pending deleteLater() calls normally wait for the event loop. Delivering them here
        // carries them out while aDatabases still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void skins_data()
    {
        QTest::addColumn<int>("iSkin");
        QTest::addColumn<QBrush>("aBkd");
        QTest::addColumn<QBrush>("aFill");
        QTest::addColumn<QBrush>("aHighlight");
        // Order: width, depth, height, raised height, rows, columns. skins() builds its list in
        // the same order and also reads entries 0, 4 and 5 by index.
        QTest::addColumn<QList<int>>("listSizes");
        QTest::addColumn<int>("iInclination");
        QTest::addColumn<QPen>("aPen");
        QTest::addColumn<bool>("bPaint");
        const QBrush aGrey(Qt::lightGray, Qt::SolidPattern);
        const QBrush aYellow(QColor(255, 255, 191), Qt::SolidPattern);
        const auto pen = [](const QColor& aColor, int iWidth, Qt::PenStyle eStyle) {
            QPen aPen(aColor);
            aPen.setWidth(iWidth);
            aPen.setStyle(eStyle);
            return aPen;
        };
        const auto dense = [](int r, int g, int b) { return QBrush(QColor(r, g, b), Qt::Dense3Pattern); };
        const auto solid = [](int r, int g, int b) { return QBrush(QColor(r, g, b), Qt::SolidPattern); };
        const QPen aDotted = pen(QColor(192, 192, 192), 1, Qt::DotLine);
        // Colour and width matter even for a pen that draws nothing, because QPen's comparison
        // includes them.
        const QPen aBlueNone = pen(QColor(176, 176, 255), 4, Qt::NoPen);
        const QPen aOlive = pen(QColor(170, 170, 127), 1, Qt::DotLine);
        // An empty QBrush() as highlight means the skin sets no pattern there, so a highlight left
        // over from elsewhere would fail the row.
        QTest::newRow("1 flat gray") << 1 << aGrey << aGrey << QBrush() << QList<int>{75, 48, 1, 10, 30, 15} << 0
                                     << Perspective::getDefaultGridLinePen() << true;
        QTest::newRow("2 flat yellow") << 2 << aGrey << aYellow << QBrush() << QList<int>{75, 48, 1, 10, 30, 15} << 14
                                       << aDotted << true;
        // Empty cells are not painted, yet the skin still sets a fill brush; only the button for
        // it is disabled.
        QTest::newRow("3 flat transparent") << 3 << dense(223, 223, 223) << dense(255, 243, 164)
                                            << dense(159, 159, 159) << QList<int>{75, 48, 1, 10, 30, 15} << 0
                                            << aBlueNone << false;
        QTest::newRow("4 inclined yellow") << 4 << aGrey << aYellow << QBrush()
                                           << QList<int>{150, 96, 2, 20, 30, 15} << 14 << aDotted << true;
        QTest::newRow("5 inclined yellow / blue")
            << 5 << dense(164, 186, 200) << dense(255, 243, 164) << dense(164, 186, 200)
            << QList<int>{75, 48, 1, 10, 30, 15} << 4 << aBlueNone << true;
        QTest::newRow("6 inclined transparent") << 6 << dense(223, 223, 223) << dense(255, 243, 164)
                                                << dense(159, 159, 159) << QList<int>{90, 60, 3, 14, 30, 15} << 4
                                                << aBlueNone << false;
        QTest::newRow("7 exotic") << 7 << solid(173, 255, 173) << solid(252, 185, 112) << QBrush()
                                  << QList<int>{75, 48, 2, 20, 30, 15} << 5 << pen(Qt::darkBlue, 1, Qt::DotLine)
                                  << true;
        QTest::newRow("8 colorful") << 8 << solid(255, 255, 128) << solid(255, 120, 55) << QBrush()
                                    << QList<int>{75, 48, 1, 10, 30, 15} << 6
                                    << pen(QColor(255, 255, 255), 4, Qt::NoPen) << true;
        QTest::newRow("9 transparent blue") << 9 << solid(155, 155, 255) << solid(132, 132, 255) << QBrush()
                                            << QList<int>{130, 68, 1, 10, 30, 15} << 5
                                            << pen(QColor(192, 192, 192), 5, Qt::NoPen) << false;
        // From here on the skins bring their own row and column counts; the nine before share 30
        // and 15.
        QTest::newRow("10 small yellow") << 10 << aGrey << aYellow << QBrush() << QList<int>{25, 25, 3, 20, 35, 40}
                                         << 3 << aOlive << true;
        QTest::newRow("11 small olive") << 11 << solid(230, 230, 114) << solid(200, 200, 150) << QBrush()
                                        << QList<int>{20, 20, 2, 20, 40, 50} << 3 << aOlive << true;
        QTest::newRow("12 small transparent") << 12 << aGrey << aYellow << QBrush()
                                              << QList<int>{25, 25, 2, 20, 50, 50} << 3 << aDotted << false;
    }

    // Clicks one skin per data row and checks the page first, then the perspective. For skin 9
    // that means a width of 130, list entry 0 with the line colour button off because its pen is
    // NoPen, and the fill button off because empty cells are not painted.
    void skins()
    {
        QFETCH(int, iSkin);
        QFETCH(QBrush, aBkd);
        QFETCH(QBrush, aFill);
        QFETCH(QBrush, aHighlight);
        QFETCH(QList<int>, listSizes);
        QFETCH(int, iInclination);
        QFETCH(QPen, aPen);
        QFETCH(bool, bPaint);
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        Empty aEmpty;
        QVERIFY(openEmpty(r, aEmpty));
        // Declared last, so the page is destroyed before the graph it points to.
        PropertyTabMatrixGraphFormat aPage(r.f.box(), aEmpty.pGraph.get());
        aPage.getSkinButton(iSkin)->click();
        QCOMPARE(aPage.getBkdBrush(), aBkd);
        QCOMPARE(aPage.getFillBrush(), aFill);
        QCOMPARE(aPage.getSelectedItemsBrush(), aHighlight);
        QCOMPARE(QList<int>({aPage.getWidthBox()->value(), aPage.getDepthBox()->value(),
                             aPage.getHeightBox()->value(), aPage.getRaisedHeightBox()->value(),
                             aPage.getRowsBox()->value(), aPage.getColumnsBox()->value()}),
                 listSizes);
        QCOMPARE(aPage.getInclinationSlider()->value(), iInclination);
        QCOMPARE(aPage.getInclinationLabel()->text(), QStringLiteral("%1 %").arg(iInclination));
        QCOMPARE(aPage.getPen(), aPen);
        QCOMPARE(aPage.getPaintEmptyCellsCheck()->isChecked(), bPaint);
        QCOMPARE(aPage.getFillButton()->isEnabled(), bPaint);
        // Compares two truths: entry 0 is selected exactly when the skin's pen draws no line.
        QCOMPARE(aPage.getGridStyleBox()->currentIndex() == 0, aPen.style() == Qt::NoPen);
        QCOMPARE(aPage.getGridColorButton()->isEnabled(), aPen.style() != Qt::NoPen);
        // "Change directly": the graph has the skin at once.
        const Perspective* p = aEmpty.pPerspective;
        QCOMPARE(p->getGridLinePen(), aPen);
        QCOMPARE(p->getHorGridSize(), listSizes.at(0));
        QCOMPARE(p->getRowCount(), listSizes.at(4));
        QCOMPARE(p->getColumnCount(), listSizes.at(5));
        QCOMPARE(p->isPaintEmptyCells(), bPaint);
        QCOMPARE(p->getBrush(), aFill);
    }

    // A skin's row count gives way to the content. Skin 1 asks for 30 rows, but the item in row 44
    // needs rows 0 to 44, so 45 remain.
    void aSkinKeepsTheLastFilledRow()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        Empty aEmpty;
        QVERIFY(openEmpty(r, aEmpty));
        // Makes room first: row 44 must exist before an item can be put there.
        aEmpty.pGraph->getWorkspace()->setRowCount(60);
        Matrix* pMatrix = aEmpty.pPerspective->getMatrix();
        QVERIFY(pMatrix->put(label(QStringLiteral("last")), Cell(44, 0)));
        // Put in after the item in row 44, so the row count has to follow the highest filled row
        // and not the latest entry.
        QVERIFY(pMatrix->put(label(QStringLiteral("first")), Cell(1, 0)));
        QCOMPARE(aEmpty.pPerspective->getOptRowCount(), 44);
        PropertyTabMatrixGraphFormat aPage(r.f.box(), aEmpty.pGraph.get());
        aPage.getSkinButton(1)->click();
        QCOMPARE(aPage.getRowsBox()->value(), 45);
        QCOMPARE(pMatrix->getRowCount(), 45);
        QVERIFY(pMatrix->get(44, 0));
        QVERIFY(pMatrix->get(1, 0));
    }

    void withoutChangeDirectlyASkinWaitsForApply()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        pPage->getChangeDirectlyCheck()->click();
        const QPen aPen = r.pPerspective->getGridLinePen();
        const int iWidth = r.pPerspective->getHorGridSize();
        pPage->getSkinButton(9)->click();
        QVERIFY(r.applyShown());
        // The skin is only on the page so far; the perspective still has the values noted before
        // the click.
        QCOMPARE(r.pPerspective->getGridLinePen(), aPen);
        QCOMPARE(r.pPerspective->getHorGridSize(), iWidth);
        r.f.box()->applyHdl();
        // Width, missing line and background are those of skin 9 in skins_data().
        QCOMPARE(r.pPerspective->getHorGridSize(), 130);
        QCOMPARE(r.pPerspective->getGridLinePen().style(), Qt::NoPen);
        QCOMPARE(r.pPerspective->getBkdBrush().color(), QColor(155, 155, 255));
    }

    void aReadOnlyDatabaseTakesNoFormat()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow(true));
        auto* pPage = r.page<PropertyTabMatrixGraphFormat>();
        // The row box is made read-only, not disabled as the slider, the list and the buttons are,
        // so its state is asked for differently.
        QVERIFY(pPage->getRowsBox()->isReadOnly());
        QVERIFY(!pPage->getInclinationSlider()->isEnabled());
        QVERIFY(!pPage->getGridStyleBox()->isEnabled());
        QVERIFY(!pPage->getSkinButton(5)->isEnabled());
        QVERIFY(!pPage->getBackgroundButton()->isEnabled());
        QVERIFY(!r.applyShown());
    }
};
