/*
 * Drives the property box as its callers do: a test requests a mode, lets the event loop run until
 * the timer has carried it out, and then looks at the pages, the mode combo and the buttons.
 * Because requests are deferred, checks made right after setMode see the old state, and some tests
 * rely on that. An event filter on the box counts created children and records heights, which
 * tells a rebuild from an unchanged page. Answers to questions are queued before the action that
 * asks them. Two data-driven tests cover the picture chooser's directories and the mode labels.
 */
#pragma once
// The property box: requests carried out by its 1 ms timer, the mode
// combo, apply and close, pinning and sizing, and the pages per mode.

#include "PropertyBoxFixture.h"

#include "LogCapture.h"
#include "PropertyBox/PropertyTab/PropertyTabItemListBox.h"
#include "PropertyBox/PropertyTab/PropertyTabItemMLE.h"

#include "CutLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>

// Counts the pages the box creates (each is made as a child of the box)
// and records the heights it takes.
class BoxWatcher : public QObject
{
public:
    // Counting starts here, so a test that wants to ignore the first build creates the watcher
    // after it.
    explicit BoxWatcher(PropertyBox* pBox) { pBox->installEventFilter(this); }
    int iPagesCreated = 0;
    QList<int> listHeights;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        // Every direct child counts, not just pages, so the number equals the pages built as long
        // as the box adds no other children meanwhile.
        if (pEvent->type() == QEvent::ChildAdded)
            ++iPagesCreated;
        if (pEvent->type() == QEvent::Resize)
            listHeights << static_cast<QResizeEvent*>(pEvent)->size().height();
        // The base class returns false, so the box still receives each event; the watcher only
        // observes.
        return QObject::eventFilter(pObject, pEvent);
    }
};

class TestPropertyBox : public QObject
{
    Q_OBJECT

    static void typeComment(PropertyTabItemMLE* pPage, const QString& strText)
    {
        // Replaces the whole comment by typing, so the page notices an edit as it would from a
        // user.
        pPage->getEditor()->setFocus();
        pPage->getEditor()->selectAll();
        QTest::keyClicks(pPage->getEditor(), strText);
    }

private slots:
    void init() { TestSupport::resetSettings(); }

    void noLabelIsCut()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        PropertyBox* pBox = f.box();
        QStringList strListCut;
        pBox->setMode(PROP_APPLICATION, true, 0);
        // Waits for the timer to carry out the request. In the second wait below, pages are still
        // there from the first mode, so there the pending flag does the real waiting.
        QVERIFY(QTest::qWaitFor([&]() { return !pBox->isRequestPending() && pBox->countPropertyTabs() > 0; }));
        strListCut << cutLabelsOfTheBox(pBox);
        pBox->setMode(f.pOrgaDB, true, true, 0);
        QVERIFY(QTest::qWaitFor([&]() { return !pBox->isRequestPending() && pBox->countPropertyTabs() > 0; }));
        strListCut << cutLabelsOfTheBox(pBox);
        // The groups have different types; naming the element type converts them all to ItemGroup
        // pointers.
        for (ItemGroup* pGroup : std::initializer_list<ItemGroup*>{&f.pOrgaDB->getPersons(), &f.pOrgaDB->getDepartments(),
                                                                  &f.pOrgaDB->getWorkgroups(), &f.pOrgaDB->getRoles(),
                                                                  &f.pOrgaDB->getMaterials()})
        {
            // An empty group has no first item to show and is passed over.
            if (pGroup->count() == 0)
                continue;
            QVERIFY(f.showItem(pGroup->at(0)));
            strListCut << cutLabelsOfTheBox(pBox);
        }
        // Cut labels are gathered over all modes and reported together, one per line, so a single
        // run names them all.
        QVERIFY2(strListCut.isEmpty(), qPrintable(strListCut.join(QLatin1Char('\n'))));
    }

    void requestsWithinOneMillisecondBuildOnlyTheLast()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pFirst = f.person(QStringLiteral("Amira Albrecht"));
        Person* pSecond = f.person(QStringLiteral("Anna Albrecht"));
        QVERIFY(pFirst && pSecond);
        PropertyBox* pBox = f.box();
        BoxWatcher aWatcher(pBox);
        pBox->setMode(pFirst, nullptr, nullptr, nullptr, nullptr, true, false, 0);
        pBox->setMode(pSecond, nullptr, nullptr, nullptr, nullptr, true, false, 0);
        // No event loop has run since the two requests, so nothing can have been built yet.
        QCOMPARE(pBox->countPropertyTabs(), 0);
        // The box hands out its object as void*, so the person must first become an Item*. With
        // multiple inheritance the two addresses can differ, and a direct cast to void* might then
        // never match.
        QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pSecond)));
        QVERIFY(pBox->countPropertyTabs() > 0);
        // One build: as many pages created as the box shows.
        QCOMPARE(aWatcher.iPagesCreated, pBox->countPropertyTabs());
        QCOMPARE(f.page<PropertyTabItemMLE>()->getItem(), static_cast<Item*>(pSecond));
        QCOMPARE(pBox->getModeComboBox()->currentText(), QStringLiteral("Person"));
    }

    void aHiddenBoxStoresNothingUnlessAskedToShow()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        PropertyBox* pBox = f.box();
        pBox->hide();
        // The sixth argument asks the box to show itself. With false, a hidden box still returns
        // true but drops the request, as the requested mode PROP_NONE proves.
        QVERIFY(pBox->setMode(pPerson, nullptr, nullptr, nullptr, nullptr, false, false, 0));
        QCOMPARE(pBox->getRequestedMode(), PROP_NONE);
        QTRY_VERIFY(!pBox->isRequestPending());
        QVERIFY(pBox->isHidden());
        QCOMPARE(pBox->countPropertyTabs(), 0);
        QVERIFY(!pBox->getCurrentObject());

        QVERIFY(pBox->setMode(pPerson, nullptr, nullptr, nullptr, nullptr, true, false, 0));
        // The box appears at once inside setMode; only the pages wait for the timer.
        QVERIFY(!pBox->isHidden());
        QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pPerson)));
        QVERIFY(pBox->countPropertyTabs() > 0);
    }

    void theSameItemAgainRebuildsOnlyByForce()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        QVERIFY(f.showItem(pPerson));
        PropertyBox* pBox = f.box();
        // Installed after the person is shown, so the first build is not counted and zero below
        // means that no page was made again.
        BoxWatcher aWatcher(pBox);

        pBox->setMode(pPerson, nullptr, nullptr, nullptr, nullptr, true, false, 0);
        QTRY_VERIFY(!pBox->isRequestPending());
        QCOMPARE(aWatcher.iPagesCreated, 0);

        // An unapplied comment; a forced reload asks first, and Yes writes.
        PropertyTabItemMLE* pComment = f.page<PropertyTabItemMLE>();
        typeComment(pComment, QStringLiteral("Written on rebuild"));
        QVERIFY(pBox->getApplyButton()->isVisibleTo(pBox));
        // The question comes while the timer carries out the request, so the answer must be
        // waiting before the event loop runs.
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        pBox->setMode(pPerson, nullptr, nullptr, nullptr, nullptr, true, true, 0);
        // The old pages are there all along, so only newly created ones show that the reload has
        // begun.
        QTRY_VERIFY(aWatcher.iPagesCreated > 0);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Confirm Changes"));
        QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("Would you like to confirm the changes?"));
        QCOMPARE(TestSupport::prompts().last().eDefaultButton, QMessageBox::Yes);
        // Yes writes the comment into the person, which is now dirty.
        QCOMPARE(pPerson->getComments(), QStringLiteral("Written on rebuild"));
        QVERIFY(pPerson->isDirty());
        QVERIFY(!pBox->getApplyButton()->isVisibleTo(pBox));
        // The page is fetched again, since the reload made new pages and the earlier pointer
        // belongs to the old ones.
        QCOMPARE(f.page<PropertyTabItemMLE>()->getEditor()->toPlainText(), QStringLiteral("Written on rebuild"));
    }

    void aDeletedItemThatIsShownEmptiesThePages()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        QVERIFY(f.showItem(pPerson));
        PropertyBox* pBox = f.box();
        // Takes effect within the call: the checks follow without a wait, and no page may go on
        // showing the deleted item.
        pBox->itemDeleted(pPerson);
        QCOMPARE(pBox->countPropertyTabs(), 0);
        QVERIFY(!pBox->getCurrentObject());
        QComboBox* pCombo = pBox->getModeComboBox();
        QCOMPARE(pCombo->count(), 2);
        QCOMPARE(pCombo->itemText(0), QStringLiteral("Application"));
        QCOMPARE(pCombo->itemText(1), QStringLiteral("Person"));
        // The entry "Person" stays as a label and remains selected, but carries no data that could
        // lead back to the deleted item.
        QVERIFY(!pCombo->itemData(1).isValid());
        QCOMPARE(pCombo->currentIndex(), 1);
    }

    void pinningCollapsesAndUnpinningRestores()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        Person* pOther = f.person(QStringLiteral("Anna Albrecht"));
        QVERIFY(f.showItem(pPerson));
        PropertyBox* pBox = f.box();
        // The comment page is 248 high.
        pBox->getTabWidget()->setCurrentIndex(pBox->getTabWidget()->count() - 1);
        // With the page at 248, this leaves 48 for the rest of the box.
        QCOMPARE(pBox->height(), 296);
        BoxWatcher aWatcher(pBox);
        pBox->getPinButton()->click();
        QCOMPARE(pBox->height(), 49);

        // Pinned: a request changes the combo, not the pages.
        PropertyTab* pPageBefore = pBox->getPropertyTabWindow(0);
        pBox->setMode(pOther, nullptr, nullptr, nullptr, nullptr, true, false, 0);
        QTRY_COMPARE(pBox->getCurrentItem(), static_cast<Item*>(pOther));
        QCOMPARE(pBox->getPropertyTabWindow(0), pPageBefore);
        QCOMPARE(pBox->height(), 49);

        // Drops the heights seen so far, so the first entry afterwards is the first resize caused
        // by unpinning.
        aWatcher.listHeights.clear();
        pBox->getPinButton()->click();
        QVERIFY(aWatcher.listHeights.size() >= 1);
        // Unpinning first takes the box to 294; choosing the last tab then brings it to 296 again.
        QCOMPARE(aWatcher.listHeights.first(), 294);
        pBox->getTabWidget()->setCurrentIndex(pBox->getTabWidget()->count() - 1);
        QCOMPARE(pBox->height(), 296);
        // The request made while pinned is not lost: after unpinning, the pages belong to the
        // other person.
        QCOMPARE(f.page<PropertyTabItemMLE>()->getItem(), static_cast<Item*>(pOther));
    }

    void escapeHidesWithoutAskingTheCloseButtonAsks()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        // Kept as the reference: Escape must leave exactly this text in the person.
        const QString strStored = pPerson->getComments();
        QVERIFY(f.showItem(pPerson));
        PropertyBox* pBox = f.box();
        typeComment(f.page<PropertyTabItemMLE>(), QStringLiteral("dropped"));
        QKeyEvent aEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(pBox, &aEscape);
        // Hiding is waited for here, while the close button further down is expected to have
        // hidden the box by the time click returns.
        QTRY_VERIFY(pBox->isHidden());
        QCOMPARE(TestSupport::prompts().count(), 0);
        QCOMPARE(pPerson->getComments(), strStored);

        QVERIFY(f.showItem(pPerson));
        typeComment(f.page<PropertyTabItemMLE>(), QStringLiteral("kept"));
        // A queued Yes makes the close button's question write the comment before the box goes.
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        pBox->getCloseButton()->click();
        QVERIFY(pBox->isHidden());
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Confirm Changes"));
        QCOMPARE(pPerson->getComments(), QStringLiteral("kept"));
        // Closing also lets go of the object, so the box no longer refers to the person.
        QVERIFY(!pBox->getCurrentObject());
    }

    void returnAppliesOnlyWithTheApplyButtonShown()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        QVERIFY(f.showItem(pPerson));
        PropertyBox* pBox = f.box();
        QKeyEvent aReturn(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Sent with no edit open: Return must not touch the person while Apply is hidden.
        QCoreApplication::sendEvent(pBox, &aReturn);
        QVERIFY(!pPerson->isDirty());
        PropertyTabItemMLE* pComment = f.page<PropertyTabItemMLE>();
        typeComment(pComment, QStringLiteral("by Return"));
        // The same key event now finds Apply shown, and the comment is written before sendEvent
        // returns.
        QCoreApplication::sendEvent(pBox, &aReturn);
        QCOMPARE(pPerson->getComments(), QStringLiteral("by Return"));
        QVERIFY(!pBox->getApplyButton()->isVisibleTo(pBox));
    }

    // Supplies the rows for the test of the same name, which runs once for each.
    void thePictureChooserUsesTheRememberedDirectories_data()
    {
        QTest::addColumn<QStringList>("strListRemembered");
        QTest::addColumn<QString>("strStart");
        QTest::addColumn<QStringList>("strListHistory");
        QTest::newRow("none") << QStringList() << "" << QStringList();
        // A single directory only sets the start; a history appears from two entries on and then
        // includes the first one too.
        QTest::newRow("one: no history") << QStringList({"/pics"}) << "/pics" << QStringList();
        // Only the start directory is trimmed, "/pics//" becoming "/pics"; the history keeps the
        // entries as they were stored.
        QTest::newRow("trailing slashes dropped") << QStringList({"/pics//", "/old"}) << "/pics"
                                                  << QStringList({"/pics//", "/old"});
        const QStringList strListFive = {"/a", "/b", "/c", "/d", "/e"};
        QTest::newRow("five: all are history") << strListFive << "/a" << strListFive;
    }

    void thePictureChooserUsesTheRememberedDirectories()
    {
        QFETCH(QStringList, strListRemembered);
        QFETCH(QString, strStart);
        QFETCH(QStringList, strListHistory);
        PropertyBoxFixture f;
        QSettings().setValue(QStringLiteral("Paths/LastPictureImportDirs"), strListRemembered);
        // Built directly with an empty item list, since the chooser needs the page but no items
        // and no request.
        PropertyTabItemListBox aPage(f.box(), {});
        // Cancelled: an empty path, the directories unchanged.
        QCOMPARE(aPage.selectPictureFileDialog(), QString());
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_OPEN_FILE);
        QCOMPARE(aRecord.strTitle, QStringLiteral("Load Picture File"));
        QCOMPARE(aRecord.strDirectory, strStart);
        QCOMPARE(aRecord.strListHistory, strListHistory);
        // The list of formats is left open apart from *.png; the two semicolons separate the
        // filters of a Qt file dialog.
        QVERIFY(aRecord.strFilter.startsWith(QStringLiteral("Images (")));
        QVERIFY(aRecord.strFilter.contains(QStringLiteral("*.png")));
        QVERIFY(aRecord.strFilter.endsWith(QStringLiteral(";;All files (*.*)")));
        QCOMPARE(f.window()->aSettings.getLastPictureImportDirs(), strListRemembered);

        // Chosen: its folder comes first, once.
        TestSupport::prompts().queueChoice(QStringLiteral("/e/photo.png"));
        QCOMPARE(aPage.selectPictureFileDialog(), QStringLiteral("/e/photo.png"));
        const QStringList strListAfter = f.window()->aSettings.getLastPictureImportDirs();
        QCOMPARE(strListAfter.first(), QStringLiteral("/e"));
        QCOMPARE(strListAfter.count(QStringLiteral("/e")), 1);
    }

    void labelsOfTheModes_data()
    {
        QTest::addColumn<int>("iMode");
        QTest::addColumn<QString>("strLabel");
        QTest::addColumn<QStringList>("strListErrors");
        QTest::newRow("application") << int(PROP_APPLICATION) << "Application" << QStringList();
        QTest::newRow("material") << int(PROP_MATERIAL) << "Material Resource" << QStringList();
        QTest::newRow("item list") << int(PROP_ITEM_LIST) << "Item List" << QStringList();
        // PROP_NONE has an empty label on purpose and logs nothing, whereas 14 also gives an empty
        // label but must log an error.
        QTest::newRow("none") << int(PROP_NONE) << "" << QStringList();
        QTest::newRow("14") << 14 << "" << QStringList({"Unhandled eMode: 14"});
    }

    void labelsOfTheModes()
    {
        QFETCH(int, iMode);
        QFETCH(QString, strLabel);
        QFETCH(QStringList, strListErrors);
        // Created before the call, so that it catches what the call logs.
        LogCapture aLog;
        QCOMPARE(PropertyBox::getLabelForThisMode(static_cast<ENUM_PROPERTIES>(iMode)), strLabel);
        QCOMPARE(aLog.errors(), strListErrors);
    }

    void anItemListOfOneItemShowsItsPageAndADoubleClickShowsTheItem()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        PropertyBox* pBox = f.box();
        // This overload takes a list of items with their database; even a single item gives the
        // list mode and not the person's own pages.
        pBox->setMode(QList<Item*>({pPerson}), f.pOrgaDB, true);
        QTRY_COMPARE(pBox->getCurrentMode(), PROP_ITEM_LIST);
        QCOMPARE(f.tabLabels(), QStringList({"&Common Members"}));
        auto* pPage = f.page<PropertyTabItemListBox>();
        QVERIFY(pPage);
        QCOMPARE(pPage->getList()->count(), 1);
        QCOMPARE(pPage->getList()->item(0)->text(), pPerson->getName(false, false, false));
        // Applying an untouched list page succeeds and must not bring up the Apply button.
        QVERIFY(pPage->apply());
        QVERIFY(!pBox->getApplyButton()->isVisibleTo(pBox));
        // The handler is called directly. It leads to a new request, so the switch from the list
        // to the person is waited for.
        pPage->doubleClickHdl(pPage->getList()->item(0));
        QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pPerson)));
        QCOMPARE(pBox->getCurrentMode(), PROP_PERSON);
    }
};
