/*
 * Checks the perspective page through the real property box. A nested struct owns the fixture and
 * the graph, and a static helper loads the sample, puts its first perspective into the box and
 * waits until the page has been built. The tests then compare the page's widgets with the
 * perspective, type into the name field and apply through the box. Questions and refusals are read
 * back from the recorded prompts instead of appearing as dialogs. One test bypasses the box's
 * request and builds the page directly, to cover a graph without a perspective and no graph at
 * all.
 */
#pragma once
// The basics page of a perspective: what it shows, the rename with its
// refusal, and the access text.

#include "PropertyBoxFixture.h"

#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyTab/PropertyTabPerspectiveBasics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TestPerspectivePage : public QObject
{
    Q_OBJECT

    struct Shown
    {
        // Declared first, so it is destroyed last: the raw pointers below refer to objects reached
        // through the fixture and must not be used after it.
        PropertyBoxFixture f;
        std::unique_ptr<MatrixGraph> pGraph;
        Perspective* pPerspective = nullptr;
        Perspective* pOther = nullptr;
        PropertyTabPerspectiveBasics* pPage = nullptr;
        ~Shown()
        {
            // The graph goes before the box and the database.
            pGraph.reset();
        }
    };

    // The first perspective of the sample in a matrix view, shown in the box.
    static bool show(Shown& r, bool bReadOnly = false)
    {
        // Failures come back as false because QVERIFY leaves its function with a plain return,
        // which does not compile in a function returning bool. The caller wraps the call in
        // QVERIFY instead.
        if (!r.f.loadSample())
            return false;
        // The rights are set before the mode is requested, so the page is already built under
        // them.
        if (bReadOnly)
            r.f.pOrgaDB->getDatabaseACLPointer()->setValues(3, 0);
        const QList<Perspective*> listPerspectives = r.f.pOrgaDB->getPerspectives().getPerspectivesAsList();
        // Two perspectives are needed: the second lends its name to the rename test as the one
        // already taken.
        if (listPerspectives.count() < 2)
            return false;
        r.pPerspective = listPerspectives.at(0);
        r.pOther = listPerspectives.at(1);
        r.pGraph = std::make_unique<MatrixGraph>(nullptr, nullptr, r.f.pOrgaDB, r.pPerspective);
        PropertyBox* pBox = r.f.box();
        pBox->setMode(r.pGraph.get(), true, false, -1);
        // The box builds its pages later from a timer, so the event loop has to run. Both
        // conditions count: no request is open, and pages really exist.
        if (!QTest::qWaitFor([&]() { return !pBox->isRequestPending() && pBox->countPropertyTabs() > 0; }))
            return false;
        r.pPage = r.f.page<PropertyTabPerspectiveBasics>();
        return r.pPage && pBox->getCurrentMode() == PROP_PERSPECTIVE;
    }

    // isVisibleTo asks whether the button would show if the box did, so the answer does not depend
    // on the box itself being on screen.
    static bool applyShown(PropertyBox* pBox) { return pBox->getApplyButton()->isVisibleTo(pBox); }

private slots:
    void init()
    {
        TestSupport::resetSettings();
        // Prompts are recorded in one shared place; without clearing, last() and count() could
        // report those of an earlier test.
        TestSupport::prompts().clear();
    }

    void thePageShowsThePerspective()
    {
        Shown r;
        QVERIFY(show(r));
        QCOMPARE(r.f.tabLabels().first(), QStringLiteral("&Basics"));
        QVERIFY(r.pPage->isEnabled());
        QCOMPARE(r.pPage->getPerspective(), r.pPerspective);
        QCOMPARE(r.pPage->getNameEdit()->text(), r.pPerspective->getDisplayName());
        QCOMPARE(r.pPage->getKeyLabel()->text(), r.pPerspective->getKey());
        QCOMPARE(r.pPage->getAuthorLabel()->text(), r.pPerspective->getAuthor(false));
        QCOMPARE(r.pPage->getCreatedLabel()->text(), r.pPerspective->getCreatedWhen());
        QCOMPARE(r.pPage->getLastModifiedLabel()->text(), r.pPerspective->getLastModifiedWhen());
        QVERIFY(!r.pPage->getKeyLabel()->text().isEmpty());
        QCOMPARE(r.pPage->getAccessRightsLabel()->text(), QStringLiteral("You can edit this perspective."));
        QVERIFY(!applyShown(r.f.box()));
        // Filling the fields must not count as an edit, or merely looking at a perspective would
        // offer Apply.
        QVERIFY(!r.pPage->isDirty());
    }

    void withoutAPerspectiveThePageIsEmptyAndDisabled()
    {
        PropertyBoxFixture f;
        MatrixGraph aGraph(nullptr, nullptr, nullptr, nullptr);
        // The cast gives both entries the same type, without which the braced list has no
        // deducible element type.
        for (MatrixGraph* pGraph : {&aGraph, static_cast<MatrixGraph*>(nullptr)})
        {
            PropertyTabPerspectiveBasics aPage(f.box(), pGraph);
            QVERIFY(!aPage.isEnabled());
            QVERIFY(!aPage.getPerspective());
            QCOMPARE(aPage.getNameEdit()->text(), QString());
            QCOMPARE(aPage.getKeyLabel()->text(), QString());
            QCOMPARE(aPage.getAuthorLabel()->text(), QString());
            QCOMPARE(aPage.getCreatedLabel()->text(), QString());
            QCOMPARE(aPage.getLastModifiedLabel()->text(), QString());
            QCOMPARE(aPage.getAccessRightsLabel()->text(), QStringLiteral("not evaluable"));
            // With nothing to write, apply reports success.
            QVERIFY(aPage.apply());
        }
    }

    void theNameOfAnotherPerspectiveIsRefused()
    {
        Shown r;
        QVERIFY(show(r));
        const QString strOld = r.pPerspective->getDisplayName();
        const QString strTaken = r.pOther->getDisplayName();
        QLineEdit* pEdit = r.pPage->getNameEdit();
        pEdit->selectAll();
        // Typed over the selection, so the keys replace the old name and run the same path as a
        // user's input.
        QTest::keyClicks(pEdit, strTaken);
        QVERIFY(applyShown(r.f.box()));
        r.f.box()->applyHdl();
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.strTitle, QStringLiteral("Setting Name..."));
        QCOMPARE(aRecord.strText, QStringLiteral("There already is a perspective '%1'.").arg(strTaken));
        QCOMPARE(r.pPerspective->getDisplayName(), strOld);
        // The refused name stays to be corrected; Apply stays.
        QVERIFY(r.pPage->isDirty());
        QCOMPARE(pEdit->text(), strTaken);
        QVERIFY(applyShown(r.f.box()));

        pEdit->selectAll();
        QTest::keyClicks(pEdit, QStringLiteral("Planning 2027"));
        // The count is taken after the refusal, so an equal count later proves that the second
        // rename asked nothing.
        const int iPrompts = TestSupport::prompts().count();
        r.f.box()->applyHdl();
        QCOMPARE(TestSupport::prompts().count(), iPrompts);
        QCOMPARE(r.pPerspective->getDisplayName(), QStringLiteral("Planning 2027"));
        QVERIFY(!r.pPage->isDirty());
        QVERIFY(!applyShown(r.f.box()));
    }

    void aReadOnlyDatabaseGivesTheReadingText()
    {
        Shown r;
        QVERIFY(show(r, true));
        QCOMPARE(r.pPage->getAccessRightsLabel()->text(), QStringLiteral("You can only read this perspective."));
        QVERIFY(r.pPage->getNameEdit()->isReadOnly());
        // Even when asked outright to show Apply, the page answers false and the button stays
        // hidden.
        QVERIFY(!r.pPage->showApplyButton(true));
        QVERIFY(!applyShown(r.f.box()));
    }
};
