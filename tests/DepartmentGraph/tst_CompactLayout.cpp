/*
 * Builds pairs of random charts from the same seed, has one of them placed by the walk over the
 * boxes and the other by the compact layout, and compares the two as text. The constructor and the
 * change methods of RandomChart draw their choices from a seeded generator, so a step run on both
 * charts makes the same changes as long as the charts still agree. Each test switches the compact
 * layout off on one chart, then alternates a step, a check that the compact way was really taken
 * where that matters, and a comparison. A failed check inside compareCharts() leaves just that
 * function, which is why the tests ask currentTestFailed() after it.
 */
#include "tst_CompactLayout.h"

#include "ChartFixture.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/OnOffField.h"
#include "Items/Group/Department.h"
#include "Items/Person.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
// One chart built from a seed; two built from the same seed are alike.
struct RandomChart
{
    // The order of the draws is part of the chart: one more or one less shifts every choice after
    // it. The seed is used up first by the tree and then by the boxes, in the order in which the
    // canvas lists them.
    explicit RandomChart(int iAlignment, quint32 uSeed)
    {
        // Must come before f.chart(), because a new graph takes its alignment from this default
        // when it is opened.
        DepartmentGraph::setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iAlignment));
        QRandomGenerator aRandom(uSeed);
        QList<Person*> aPersons;
        // Persons are drawn from these twelve with repetition, so one person can have cards in
        // several departments.
        for (int i = 0; i < 12; ++i)
            aPersons.append(f.person(QStringLiteral("Ann%1").arg(i), QStringLiteral("Lee")));
        QList<Department*> aAll;
        // The top departments also give the first draw of a parent a list that is not empty.
        for (int i = 0; i < 4; ++i)
            aAll.append(f.department(QStringLiteral("Top %1").arg(i)));
        // Each new department joins aAll and can become a parent itself, so the tree grows in
        // depth as well as in width. With the four top ones this makes 304 departments.
        for (int i = 0; i < 300; ++i)
        {
            Department* pParent = aAll.at(int(aRandom.bounded(aAll.size())));
            // One draw in six asks for a staff position, but it is granted only if the parent
            // already counts a sub-department. The draw stands left of the &&, so it is used up
            // either way.
            const bool bStaff = aRandom.bounded(6) == 0 && pParent->getSubDepartments().count(false) > 0;
            // The running number keeps the names unique, which lets a line of the snapshot be
            // traced to one box; 0 to 29 letters behind it vary the length.
            const QString strName =
                QStringLiteral("D%1 %2").arg(i).arg(QString(int(aRandom.bounded(30)), QLatin1Char('x')));
            // The upper bound of bounded() is exclusive: about one department in fifteen wants a
            // level from 1 to 6, the others pass -1.
            const int iDesiredLevel = aRandom.bounded(15) == 0 ? int(aRandom.bounded(1, 7)) : -1;
            Department* pNew = f.department(strName, pParent, bStaff, iDesiredLevel);
            aAll.append(pNew);
            if (aRandom.bounded(4) == 0)
                pNew->setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT(aRandom.bounded(4)));
            const int iMembers = aRandom.bounded(5) == 0 ? int(aRandom.bounded(1, 4)) : 0;
            for (int k = 0; k < iMembers; ++k)
                pNew->addMember(aPersons.at(int(aRandom.bounded(aPersons.size()))), true, false);
        }
        f.chart();
        // Box sizes from the seed, so that the charts do not depend on the
        // fonts at hand.
        for (DepartmentControl* pBox : f.canvas()->getDepartmentControls())
        {
            // Widths run from 120 to 209 and heights from 44 to 73. Graph and preview get the same
            // size here, so that both start alike.
            const QSize aSize(120 + int(aRandom.bounded(90)), 44 + int(aRandom.bounded(30)));
            pBox->resize(aSize, false);
            pBox->resize(aSize, true);
            // The second draw picks the value set, so the cards are hidden either in the graph or
            // in the preview and the two can differ.
            if (aRandom.bounded(8) == 0)
                pBox->setShowMembers(false, aRandom.bounded(2) == 0, false);
        }
    }

    // The same random change on both charts: boxes opened or closed, own
    // alignments of the preview.
    void shuffle(quint32 uSeed)
    {
        QRandomGenerator aRandom(uSeed);
        for (DepartmentControl* pBox : f.canvas()->getDepartmentControls())
        {
            // Draws 4 to 9 leave the box alone, so about four boxes in ten are touched. Draws 2
            // and 3 address the preview values, which lets graph and preview show different
            // sub-trees.
            const quint32 uDraw = aRandom.bounded(10);
            if (uDraw == 0)
                pBox->setShowSubDepartments(false, false);
            else if (uDraw == 1)
                pBox->setShowSubDepartments(true, false);
            else if (uDraw == 2)
                pBox->setShowSubDepartments(aRandom.bounded(2) == 0, true);
            else if (uDraw == 3)
                pBox->setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT(aRandom.bounded(4)), false, true);
        }
    }

    // The same random edit of the tree on both charts: departments moved
    // below another one, staff marks, desired levels and own alignments
    // changed, boxes resized.
    void editTree(quint32 uSeed)
    {
        QRandomGenerator aRandom(uSeed);
        const QList<DepartmentControl*> aBoxes = f.canvas()->getDepartmentControls();
        // Picks from the list taken before the first edit, so that an index means the same
        // department through all twelve edits, whatever order the canvas has by then.
        auto pick = [&]() { return aBoxes.at(int(aRandom.bounded(aBoxes.size())))->getDepartment(); };
        for (int i = 0; i < 12; ++i)
        {
            Department* pDepartment = pick();
            switch (aRandom.bounded(5))
            {
            case 0:
            {
                // Below another department that is neither a staff position
                // nor inside the moved one; the top level stays as it is.
                Department* pNewParent = pick();
                // The new parent is drawn before these checks, so a refused move uses up the same
                // numbers as a granted one. Without isAChildOf() a department could end up as its
                // own ancestor.
                if (pDepartment->hasParentDepartment() && pNewParent != pDepartment &&
                    !pNewParent->isStaffPosition() && !pNewParent->isAChildOf(pDepartment))
                    pDepartment->setParentDepartment(pNewParent, -1);
                break;
            }
            case 1:
                // Only a department without sub-departments changes its mark. As case 0 refuses
                // staff positions as parents, a department marked here gets nothing below it while
                // the mark lasts.
                if (pDepartment->hasParentDepartment() && pDepartment->getSubDepartments().isEmpty())
                    pDepartment->setStaffPosition(!pDepartment->isStaffPosition());
                break;
            case 2:
                // Handing over the present parent again keeps the department where it is in the
                // tree and changes just its desired level.
                if (Department* pParent = pDepartment->getParentDepartment())
                    pDepartment->setParentDepartment(pParent, int(aRandom.bounded(1, 7)));
                break;
            case 3:
                pDepartment->setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT(aRandom.bounded(4)));
                break;
            default:
            {
                const QSize aSize(120 + int(aRandom.bounded(90)), 44 + int(aRandom.bounded(30)));
                f.box(pDepartment)->resize(aSize, false);
                f.box(pDepartment)->resize(aSize, true);
                break;
            }
            }
        }
    }

    // The same change of one or two boxes on both charts: opened, closed,
    // resized, members shown or hidden, own preview alignment, cards
    // reloaded.
    void changeFewBoxes(quint32 uSeed)
    {
        QRandomGenerator aRandom(uSeed);
        const QList<DepartmentControl*> aBoxes = f.canvas()->getDepartmentControls();
        // One or two changes; both can hit the same box.
        const int iChanges = 1 + int(aRandom.bounded(2));
        for (int i = 0; i < iChanges; ++i)
        {
            DepartmentControl* pBox = aBoxes.at(int(aRandom.bounded(aBoxes.size())));
            // Drawn before the switch, so it is used up even in cases 3 and 4, which do not look
            // at it.
            const bool bPreview = aRandom.bounded(3) == 0;
            switch (aRandom.bounded(6))
            {
            case 0:
                // The toggle makes sure that the value really changes. The default case below sets
                // it to true instead and may therefore change nothing, which the copy has to cope
                // with as well.
                pBox->setShowSubDepartments(!pBox->isShowSubs(bPreview), bPreview);
                break;
            case 1:
                pBox->resize(QSize(120 + int(aRandom.bounded(90)), 44 + int(aRandom.bounded(30))), bPreview);
                break;
            case 2:
                pBox->setShowMembers(!pBox->isShowMembers(bPreview), bPreview, false);
                break;
            case 3:
                pBox->setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT(aRandom.bounded(4)), false, true);
                break;
            case 4:
                pBox->loadMembers();
                break;
            default:
                pBox->setShowSubDepartments(true, bPreview);
                break;
            }
        }
    }

    // Writes all that an arrangement decides into lines of text: one for each box, then the level
    // tables of graph and preview, the canvas size and the covered area, so four lines more than
    // there are boxes. Text makes the comparison exact and a difference readable.
    QStringList snapshot()
    {
        QStringList strList;
        DepartmentGraphWorkspace* pCanvas = f.canvas();
        auto point = [](const QPoint& rPoint) { return QStringLiteral("(%1,%2)").arg(rPoint.x()).arg(rPoint.y()); };
        for (DepartmentControl* pBox : pCanvas->getDepartmentControls())
        {
            QString strLine = pBox->getName();
            for (bool bPreview : {false, true})
            {
                strLine += QStringLiteral(" | %1 vis %2 left %3 act %4")
                               .arg(point(pBox->pos(bPreview)))
                               .arg(pBox->isVisible(bPreview))
                               .arg(pBox->isArrangedOnTheLeftOfTheParent(bPreview))
                               .arg(pBox->getDepartment()->getActLevel(bPreview));
                // Field and cards are written only where they exist, so one that is missing in one
                // of the charts shows as a difference too.
                if (OnOffField* pField = pBox->getOnOffField())
                    strLine += QStringLiteral(" field ") + point(pField->pos(bPreview));
                for (BusinessCardControl* pCard : pBox->getBusinessCards())
                    strLine += QStringLiteral(" card ") + point(pCard->pos(bPreview));
            }
            strList << strLine;
        }
        for (bool bPreview : {false, true})
        {
            QString strLine = QStringLiteral("levels");
            for (int i = 0; i < MAX_DEPT_LEVEL; ++i)
                strLine += QStringLiteral(" %1").arg(pCanvas->getYPosForThisLevel(i, bPreview));
            // The x table is read from 0 to MAX_DEPT_LEVEL + 1, two entries further than the y
            // table.
            for (int i = 0; i <= MAX_DEPT_LEVEL + 1; ++i)
                strLine += QStringLiteral(" %1").arg(pCanvas->getXPosForThisLevel(i, bPreview));
            strList << strLine;
        }
        // The canvas covers what the boxes cover, or the viewport, whose
        // size follows the scroll bars of each window.
        const QSize aViewport = pCanvas->getViewport()->size();
        // A side that is no larger than the viewport is written as -1. A canvas 900 wide in a
        // viewport of 1000 gives -1, one of 1500 gives 1500, so a scroll bar that differs between
        // the windows does not count as a difference of the layout.
        strList << QStringLiteral("canvas %1 x %2")
                       .arg(pCanvas->width() > aViewport.width() ? pCanvas->width() : -1)
                       .arg(pCanvas->height() > aViewport.height() ? pCanvas->height() : -1);
        const QRect aCovered = pCanvas->computeSizeCoveredByObjects(false, false);
        strList << QStringLiteral("covered (%1,%2) (%3,%4)")
                       .arg(aCovered.left())
                       .arg(aCovered.top())
                       .arg(aCovered.right())
                       .arg(aCovered.bottom());
        return strList;
    }

    // Constructed before the body of the constructor runs, and open to the tests, which reach
    // graph and canvas through it.
    ChartFixture f;
};

// Takes the walked chart as the reference. It has to return void, because the QtTest macros leave
// a function with a plain return.
void compareCharts(RandomChart* pWalked, RandomChart* pCompact, const char* pszStep)
{
    const QStringList strListWalked = pWalked->snapshot();
    const QStringList strListCompact = pCompact->snapshot();
    // Stops here if the counts differ; otherwise at(i) below could run past the end of the shorter
    // list.
    QCOMPARE(strListCompact.size(), strListWalked.size());
    // The first line that differs ends the comparison, and the message shows the step with both
    // versions of that line.
    for (int i = 0; i < strListWalked.size(); ++i)
        QVERIFY2(strListCompact.at(i) == strListWalked.at(i),
                 qPrintable(QStringLiteral("%1: walked %2\ncompact %3")
                                .arg(QLatin1String(pszStep), strListWalked.at(i), strListCompact.at(i))));
}
} // namespace

void TestCompactLayout::placesLikeTheBoxWalk_data()
{
    QTest::addColumn<int>("iAlignment");
    QTest::addColumn<int>("iSeed");
    // Nine rows. The name carries alignment and seed, which is all that is needed to build the
    // failing chart again.
    for (int iAlignment : {1, 2, 4})
        for (int iSeed : {1, 2, 3})
            QTest::newRow(qPrintable(QStringLiteral("alignment %1, seed %2").arg(iAlignment).arg(iSeed)))
                << iAlignment << iSeed;
}

void TestCompactLayout::placesLikeTheBoxWalk()
{
    QFETCH(int, iAlignment);
    QFETCH(int, iSeed);
    auto pWalked = std::make_unique<RandomChart>(iAlignment, quint32(iSeed));
    auto pCompact = std::make_unique<RandomChart>(iAlignment, quint32(iSeed));
    // Only this chart is switched over; the other keeps the setting it was opened with, which is
    // checked below after the first arrangement.
    pWalked->f.canvas()->setCompactLayout(false);
    QVERIFY(pWalked->f.chart()->resetPreviewValues());
    QVERIFY(pCompact->f.chart()->resetPreviewValues());
    compareCharts(pWalked.get(), pCompact.get(), "opened");
    if (QTest::currentTestFailed())
        return;

    // Runs the walked chart first and skips the compact one if that step fails, so a false result
    // does not tell which of them refused.
    auto both = [&](const std::function<bool(RandomChart*)>& rStep) {
        return rStep(pWalked.get()) && rStep(pCompact.get());
    };
    QVERIFY(both([](RandomChart* p) { return p->f.canvas()->arrange(nullptr, false); }));
    // Without these two checks the test could compare one way of placing with itself and still
    // pass.
    QVERIFY(pCompact->f.canvas()->wasLastArrangementCompact());
    QVERIFY(!pWalked->f.canvas()->wasLastArrangementCompact());
    compareCharts(pWalked.get(), pCompact.get(), "arranged");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(both([](RandomChart* p) {
        p->f.expandAll();
        return true;
    }));
    compareCharts(pWalked.get(), pCompact.get(), "expanded");
    if (QTest::currentTestFailed())
        return;
    for (quint32 uRound = 1; uRound <= 3; ++uRound)
    {
        // Seed 2 in round 3 shuffles with 203. The factor 100 keeps the rounds of different rows
        // from sharing a sequence.
        QVERIFY(both([&](RandomChart* p) {
            p->shuffle(quint32(iSeed) * 100 + uRound);
            return p->f.canvas()->arrangeValues(false, false) && p->f.canvas()->arrangeValues(true, false);
        }));
        // Speaks for the last arrangement, which in this step is the one of the preview values.
        QVERIFY(pCompact->f.canvas()->wasLastArrangementCompact());
        compareCharts(pWalked.get(), pCompact.get(), "shuffled");
        if (QTest::currentTestFailed())
            return;
    }
    // The other arrangements, in the preview only and then in the graph.
    const int iOther = iAlignment == 4 ? 2 : 4;
    // Alignment 4 changes to 2, while 1 and 2 change to 4, so the new alignment differs from the
    // old one in each row.
    QVERIFY(both([&](RandomChart* p) {
        return p->f.chart()->setAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iOther), true) &&
               p->f.canvas()->arrangeValues(true, false);
    }));
    compareCharts(pWalked.get(), pCompact.get(), "preview alignment");
    if (QTest::currentTestFailed())
        return;
    // No arrangement is asked for after this step; the comparison sees what setAlignment() itself
    // leaves behind.
    QVERIFY(both([&](RandomChart* p) {
        return p->f.chart()->setAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iOther), false);
    }));
    compareCharts(pWalked.get(), pCompact.get(), "graph alignment");
    if (QTest::currentTestFailed())
        return;
}

void TestCompactLayout::followsLaterChanges_data()
{
    QTest::addColumn<int>("iAlignment");
    QTest::addColumn<bool>("bTreeEdits");
    for (int iAlignment : {1, 2, 4})
    {
        QTest::newRow(qPrintable(QStringLiteral("alignment %1, edits of the tree").arg(iAlignment)))
            << iAlignment << true;
        QTest::newRow(qPrintable(QStringLiteral("alignment %1, changes of single boxes").arg(iAlignment)))
            << iAlignment << false;
    }
}

void TestCompactLayout::followsLaterChanges()
{
    QFETCH(int, iAlignment);
    QFETCH(bool, bTreeEdits);
    // A fixed seed for each kind of change, so the three alignments work on the same tree.
    const quint32 uSeed = bTreeEdits ? 7u : 11u;
    auto pWalked = std::make_unique<RandomChart>(iAlignment, uSeed);
    auto pCompact = std::make_unique<RandomChart>(iAlignment, uSeed);
    pWalked->f.canvas()->setCompactLayout(false);
    auto both = [&](const std::function<bool(RandomChart*)>& rStep) {
        return rStep(pWalked.get()) && rStep(pCompact.get());
    };
    // The preview is reset after the expanding, so that it starts from the opened graph.
    QVERIFY(both([](RandomChart* p) {
        p->f.expandAll();
        return p->f.chart()->resetPreviewValues();
    }));
    // Six rounds of up to twelve edits of the tree, or 24 rounds that change one or two boxes
    // each.
    const quint32 uRounds = bTreeEdits ? 6 : 24;
    for (quint32 uRound = 1; uRound <= uRounds; ++uRound)
    {
        QVERIFY(both([&](RandomChart* p) {
            DepartmentGraphWorkspace* pCanvas = p->f.canvas();
            if (bTreeEdits)
            {
                // An arrangement without an edit between keeps the copy;
                // the next one after an edit must not.
                const bool bUnchanged = pCanvas->arrangeValues(false, false);
                p->editTree(uRound);
                // The first result is looked at only here, so the edit takes place even if that
                // arrangement failed, and the step still reports the failure.
                return bUnchanged && pCanvas->arrangeValues(false, false) && pCanvas->arrangeValues(true, false);
            }
            // Graph arrangements, later graph and preview in turn, each
            // after a change of one or two boxes.
            p->changeFewBoxes(uRound);
            // Up to round 12 only the graph is arranged, so changes to the preview values pile up
            // until round 13 arranges both.
            return pCanvas->arrangeValues(false, false) && (uRound <= 12 || pCanvas->arrangeValues(true, false));
        }));
        QVERIFY(pCompact->f.canvas()->wasLastArrangementCompact());
        compareCharts(pWalked.get(), pCompact.get(), bTreeEdits ? "edited" : "changed");
        if (QTest::currentTestFailed())
            return;
    }
}
