/*
 * Drives business cards through their popup menu, through mouse handlers called with hand-made
 * events and through the drag timer's handler, then reads the outcome back from the cards, the
 * chart, the clipboard, the property box and the drag pool. Each test builds its own CardFixture,
 * many of them with a department of three cards from threeMembers, and asks the fixture for a
 * department's cards when it needs them. The handlers are called directly, so most results can be
 * checked at once; only what a timer carries out is awaited with the QTRY macros. The tests share
 * the global pAppWin, so a mode or flag set there has to be put back before the next step relies
 * on it. A DragRecorder has to exist before a drag runs, since it takes the place of the toolkit's
 * modal loop.
 */
#include "tst_CardInteraction.h"

#include "CardFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "MyClipboard/MyClipboard.h"
#include "PropertyBox/PropertyBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace
{
// Leaves separators out, so an expected list holds just the entries in menu order. The texts keep
// their mnemonic ampersand, as in "Cu&t".
QStringList menuTexts(QMenu* pMenu)
{
    QStringList strList;
    for (QAction* pAction : pMenu->actions())
        if (!pAction->isSeparator())
            strList.append(pAction->text());
    return strList;
}

// The text has to match exactly, ampersand included: "Cut" would not find "Cu&t". Without a match
// the result is null, which tests also use to show that an entry is not offered.
QAction* menuAction(QMenu* pMenu, const QString& strText)
{
    for (QAction* pAction : pMenu->actions())
        if (pAction->text() == strText)
            return pAction;
    return nullptr;
}

// Triggers a menu entry of a card; the menu is gone afterwards.
bool triggerMenu(BusinessCardControl* pCard, const QString& strText)
{
    // The caller owns the menu that createPopupMenu returns. The unique_ptr keeps it alive while
    // the action runs and deletes it on each way out.
    std::unique_ptr<QMenu> pMenu(pCard->createPopupMenu());
    QAction* pAction = pMenu ? menuAction(pMenu.get(), strText) : nullptr;
    // A missing menu and a missing entry both end here, so a QVERIFY around the call fails instead
    // of a null action being triggered.
    if (!pAction)
        return false;
    pAction->trigger();
    return true;
}

void press(BusinessCardControl* pCard, const QPoint& aPos, Qt::MouseButton eButton,
           Qt::KeyboardModifiers eModifiers = Qt::NoModifier)
{
    // The button is given twice: once as the one that caused the event and once as the set of
    // buttons held down. No hit test takes place, so the caller decides which card gets the press,
    // whatever the position.
    QMouseEvent aEvent(QEvent::MouseButtonPress, aPos, eButton, eButton, eModifiers);
    pCard->mousePressEvent(&aEvent);
}

void moveMouse(BusinessCardControl* pCard, const QPoint& aPos, Qt::KeyboardModifiers eModifiers)
{
    // A move is caused by no button, hence NoButton, while LeftButton says that the left one is
    // still held from the press.
    QMouseEvent aEvent(QEvent::MouseMove, aPos, Qt::NoButton, Qt::LeftButton, eModifiers);
    pCard->mouseMoveEvent(&aEvent);
}

// One flag per card in the order of the given list, so a single comparison covers the whole
// department and a failure can be traced to an index.
QList<bool> selection(const QList<BusinessCardControl*>& aListCards)
{
    QList<bool> aList;
    for (const BusinessCardControl* pCard : aListCards)
        aList.append(pCard->isSelected());
    return aList;
}

QPoint inside(const BusinessCardControl* pCard)
{
    // The offset is added to the card's own position, so the point is in the coordinates
    // pos(false) uses and not relative to the card's corner. A card at (100, 80) gives (160, 90).
    return pCard->pos(false) + QPoint(60, 10);
}

// A department of three person members, its box placed and its cards below it.
Department* threeMembers(CardFixture& f)
{
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(),
                                   {QStringLiteral("A One"), QStringLiteral("B Two"), QStringLiteral("C Three")});
    DepartmentControl* pBox = f.box(pSales);
    pBox->setVisible(true, false);
    pBox->move(QPoint(100, 50), false);
    return pSales;
}

// Stops the toolkit's modal drag from running; tells what it would have run.
struct DragRecorder
{
    DragRecorder()
    {
        // The runner is called while the drag is being carried out, the one moment when the
        // in-progress flag can be seen set. It copies the formats and cursor pictures out and
        // keeps no pointer to the drag itself. IgnoreAction reports that nothing was dropped.
        DragExecutor::setRunner([this](QDrag* pDrag, Qt::DropActions eActions, Qt::DropAction eDefault) {
            ++iDrags;
            bInProgress = pAppWin->bDragInProgress;
            strListFormats = pDrag->mimeData()->formats();
            aMoveCursor = pDrag->dragCursor(Qt::MoveAction).toImage();
            aCopyCursor = pDrag->dragCursor(Qt::CopyAction).toImage();
            eSupported = eActions;
            eDefaultAction = eDefault;
            pSource = pDrag->source();
            return Qt::IgnoreAction;
        });
    }
    // The installed lambda holds this recorder's address, so it has to be replaced before the
    // recorder goes out of scope; a later drag would otherwise write into a dead object.
    ~DragRecorder() { DragExecutor::setRunner(DragExecutor::Runner()); }

    int iDrags = 0;
    bool bInProgress = false;
    // Starts non-empty so that a check for an empty format list can only succeed once the runner
    // has stored the real one.
    QStringList strListFormats{QStringLiteral("unset")};
    QImage aMoveCursor;
    QImage aCopyCursor;
    Qt::DropActions eSupported;
    Qt::DropAction eDefaultAction = Qt::IgnoreAction;
    QObject* pSource = nullptr;
};
} // namespace

// ---------------------------------------------------------------------------
// Menu

void TestCardInteraction::pasteOnlyWhenTheClipboardFits()
{
    CardFixture f;
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(), {QStringLiteral("A One")});
    BusinessCardControl* pCard = f.cards(pSales).first();
    std::unique_ptr<QMenu> pMenu(pCard->createPopupMenu());
    // The whole menu is compared, in order, so this also shows what is absent at first: no Paste,
    // no reset entry and no entry for IBM Notes.
    QCOMPARE(menuTexts(pMenu.get()),
             (QStringList{"&Properties...", "Cu&t", "&Copy", "Show Item &Relations", "Show Hierarchical Names",
                          "Show Salutations", "Show Initials", "Show Short Names", "Show Status", "Show Employee IDs",
                          "Show Telephone Numbers", "Show Mobile Numbers", "Show E-mail Addresses"}));
    for (QAction* pAction : pMenu->actions())
        QVERIFY(pAction->shortcut().isEmpty());

    // A workgroup in the clipboard can be pasted on a card.
    Workgroup* pTeam = f.db()->createAWorkgroup(QStringLiteral("Team"), QString(), QString(), QString(), nullptr);
    QVERIFY(f.db()->copyThisItem(pTeam));
    QVERIFY(pAppWin->getMyClipboard()->canSatisfyThis(CF_BUSINESS_CARD));
    // A new menu is created after the copy, because the entries are expected to reflect the
    // clipboard at creation. Only the first four are compared: Paste has to come directly after
    // Copy.
    pMenu.reset(pCard->createPopupMenu());
    QCOMPARE(menuTexts(pMenu.get()).mid(0, 4), (QStringList{"&Properties...", "Cu&t", "&Copy", "Paste"}));
}

void TestCardInteraction::notesEntryOnlyForNotesDatabases_data()
{
    // The enum value travels through the table as an int and is cast back in the test, which
    // spares registering its type with the meta-object system.
    QTest::addColumn<int>("iInterface");
    QTest::addColumn<bool>("bOffered");

    QTest::newRow("XML file") << int(INTF_XML) << false;
    QTest::newRow("IBM Notes database") << int(INTF_NOTES) << true;
}

void TestCardInteraction::notesEntryOnlyForNotesDatabases()
{
    QFETCH(int, iInterface);
    QFETCH(bool, bOffered);

    CardFixture f;
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(), {QStringLiteral("A One")});
    f.db()->setInterfaceType(INTERFACE_TYPE(iInterface));
    BusinessCardControl* pCard = f.cards(pSales).first();
    QCOMPARE(pCard->isLotusNotesDatabase(), bOffered);
    std::unique_ptr<QMenu> pMenu(pCard->createPopupMenu());
    QCOMPARE(menuTexts(pMenu.get()).contains(QStringLiteral("Open this Item in IBM Notes")), bOffered);
}

void TestCardInteraction::togglingAFieldChangesEveryCard()
{
    CardFixture f;
    // A second department whose card is not touched, to show that the toggle reaches cards outside
    // the box of the clicked one.
    Department* pOther = f.staffed(QStringLiteral("Support"), QString(), {QStringLiteral("D Four")});
    Department* pSales = threeMembers(f);
    f.canvas()->arrange(nullptr, true);
    // Measured from the chart's own font, as the line height differs between platforms and a fixed
    // number would not hold everywhere.
    const int iLineHeight = QFontMetrics(f.chart()->getFontDepartmentControl(false)).height();

    QVERIFY(triggerMenu(f.cards(pSales).at(1), QStringLiteral("Show Salutations")));
    QVERIFY(QSettings().value(QStringLiteral("DepartmentGraph/ShowSalutations")).toBool());
    // One attribute line adds the line height less one pixel to the bare 36. With a line height of
    // 15 the card becomes 36 + 15 - 1 = 50 high, and consecutive cards then lie 50 - 3 = 47 apart.
    const int iHeight = 36 + iLineHeight - 1;
    QCOMPARE(f.chart()->getBusinessCardHeight(), iHeight);
    for (Department* pDepartment : {pSales, pOther})
        for (BusinessCardControl* pCard : f.cards(pDepartment))
        {
            QVERIFY(pCard->isShowSalutations());
            QCOMPARE(pCard->size(false).height(), iHeight);
        }
    // Re-arranged with the new height: consecutive cards overlap by 3.
    const QList<BusinessCardControl*> aListCards = f.cards(pSales);
    QCOMPARE(aListCards.at(1)->pos(false).y() - aListCards.at(0)->pos(false).y(), iHeight - 3);

    // The check marks are read from a menu of a different card than the one used for the toggle,
    // since the setting belongs to the chart and not to a single card.
    std::unique_ptr<QMenu> pMenu(aListCards.at(0)->createPopupMenu());
    QVERIFY(menuAction(pMenu.get(), QStringLiteral("Show Salutations"))->isChecked());
    QVERIFY(!menuAction(pMenu.get(), QStringLiteral("Show Initials"))->isChecked());
}

void TestCardInteraction::resetWhatIsShown_data()
{
    QTest::addColumn<bool>("bHierarchical");
    QTest::addColumn<bool>("bSalutations");
    // The entry is expected as soon as either flag is set; only the row with both false expects
    // none.
    QTest::addColumn<bool>("bOffered");

    QTest::newRow("nothing shown") << false << false << false;
    QTest::newRow("only hierarchical names") << true << false << true;
    QTest::newRow("hierarchical names and salutations") << true << true << true;
    QTest::newRow("salutations") << false << true << true;
}

void TestCardInteraction::resetWhatIsShown()
{
    QFETCH(bool, bHierarchical);
    QFETCH(bool, bSalutations);
    QFETCH(bool, bOffered);

    CardFixture f;
    Department* pSales = threeMembers(f);
    f.chart()->setDefaultShowHierarchicalNameParts(bHierarchical);
    f.chart()->setDefaultShowSalutations(bSalutations);
    // E-mail addresses follow the salutation flag, so in those rows the reset has two attributes
    // to clear at once.
    f.chart()->setDefaultShowEMailAddresses(bSalutations);
    BusinessCardControl* pCard = f.cards(pSales).first();
    std::unique_ptr<QMenu> pMenu(pCard->createPopupMenu());
    QAction* pReset = menuAction(pMenu.get(), QStringLiteral("- Reset What Is Shown -"));
    QCOMPARE(pReset != nullptr, bOffered);
    // The row with nothing shown ends here: the absence of the entry was the whole check, and
    // there is nothing to trigger.
    if (!pReset)
        return;
    QCOMPARE(pReset->toolTip(), QStringLiteral("Hide the person's attributes (like telephone, e-mail, etc.)"));
    QCOMPARE(pReset->statusTip(), pReset->toolTip());
    pReset->trigger();
    // The reset clears the person's attributes but keeps the choice of hierarchical names,
    // whichever way the row set it. With no attribute lines left, the height is back at 36.
    QCOMPARE(f.chart()->isShowHierarchicalNameParts(), bHierarchical);
    QVERIFY(!f.chart()->isShowSalutations());
    QVERIFY(!f.chart()->isShowEMailAddresses());
    QCOMPARE(f.chart()->getBusinessCardHeight(), 36);
    QCOMPARE(f.cards(pSales).first()->size(false).height(), 36);
}

void TestCardInteraction::cutRemovesOnlyWhatWasCopied()
{
    CardFixture f;
    Department* pSales = threeMembers(f);
    Item* pSecond = f.cards(pSales).at(1)->getItem();

    // Without a main window there is no clipboard: the copy fails and the
    // member stays.
    AppWin* pWindow = pAppWin;
    pAppWin = nullptr;
    const bool bCut = f.cards(pSales).at(1)->editCut();
    // The global is put back before the first check, because a failing QVERIFY returns from the
    // function at once and would leave the following tests without a main window. That is why the
    // result is kept in bCut first.
    pAppWin = pWindow;
    QVERIFY(!bCut);
    QCOMPARE(f.cards(pSales).size(), 3);
    QCOMPARE(f.cards(pSales).at(1)->getItem(), pSecond);

    QStringList strListLeft = f.cardNames(pSales);
    // The expected names are taken from the list before the cut, less the second one, so the order
    // of the remaining cards is checked as well.
    strListLeft.removeAt(1);
    QVERIFY(triggerMenu(f.cards(pSales).at(1), QStringLiteral("Cu&t")));
    QCOMPARE(f.cardNames(pSales), strListLeft);
    QVERIFY(!pSales->getMembers().getMembersAsList(false).contains(pSecond));
    QVERIFY(pAppWin->getMyClipboard()->canSatisfyThis(CF_PERSON_TABLE));
}

// ---------------------------------------------------------------------------
// Mouse

void TestCardInteraction::pressWithAColourColoursTheItem()
{
    CardFixture f;
    Department* pSales = threeMembers(f);
    BusinessCardControl* pCard = f.cards(pSales).at(1);
    pAppWin->setDefiningColorMode(true, Qt::red);
    press(pCard, inside(pCard), Qt::LeftButton);
    // The colour mode is switched off before any check can leave the function, otherwise the
    // presses of later tests would colour items too.
    pAppWin->setDefiningColorMode(false, QColor());
    QCOMPARE(pCard->getItem()->getBkdColor(), QColor(Qt::red));
    // In colour mode the press changes the item's background instead of the selection, yet the
    // card is still recorded as the pressed object.
    QCOMPARE(selection(f.cards(pSales)), (QList<bool>{false, false, false}));
    QCOMPARE(pAppWin->pPressedObject, pCard);
}

void TestCardInteraction::pressSelects_data()
{
    // Each list holds one flag per card of the department. Ctrl flips just the middle flag: true,
    // false, true becomes true, true, true, and true, true, false becomes true, false, false.
    // Without Ctrl the result is false, true, false whatever was selected before.
    QTest::addColumn<QList<bool>>("aListBefore");
    QTest::addColumn<int>("iModifiers");
    QTest::addColumn<int>("iButton");
    QTest::addColumn<QList<bool>>("aListAfter");

    // The press goes to the second card.
    QTest::newRow("plain press: the only selected card")
        << QList<bool>{true, false, true} << int(Qt::NoModifier) << int(Qt::LeftButton) << QList<bool>{false, true, false};
    QTest::newRow("plain press on a selected card keeps it alone")
        << QList<bool>{true, true, true} << int(Qt::NoModifier) << int(Qt::LeftButton) << QList<bool>{false, true, false};
    QTest::newRow("ctrl press selects, keeps the others")
        << QList<bool>{true, false, true} << int(Qt::ControlModifier) << int(Qt::LeftButton)
        << QList<bool>{true, true, true};
    QTest::newRow("ctrl press unselects, keeps the others")
        << QList<bool>{true, true, false} << int(Qt::ControlModifier) << int(Qt::LeftButton)
        << QList<bool>{true, false, false};
    QTest::newRow("right press selects too")
        << QList<bool>{true, false, false} << int(Qt::NoModifier) << int(Qt::RightButton)
        << QList<bool>{false, true, false};
}

void TestCardInteraction::pressSelects()
{
    QFETCH(QList<bool>, aListBefore);
    QFETCH(int, iModifiers);
    QFETCH(int, iButton);
    QFETCH(QList<bool>, aListAfter);

    CardFixture f;
    Department* pOther = f.staffed(QStringLiteral("Support"), QString(), {QStringLiteral("D Four")});
    Department* pSales = threeMembers(f);
    const QList<BusinessCardControl*> aListCards = f.cards(pSales);
    for (int i = 0; i < aListCards.size(); ++i)
        aListCards.at(i)->setSelected(aListBefore.at(i));
    // A card and a box of another department start selected, to show how far a press on this
    // department reaches.
    f.cards(pOther).first()->setSelected(true);
    f.box(pOther)->setSelected(true, false, false);

    press(aListCards.at(1), inside(aListCards.at(1)), Qt::MouseButton(iButton), Qt::KeyboardModifiers(iModifiers));
    QCOMPARE(selection(aListCards), aListAfter);
    // The item carries a selected flag of its own, which has to agree with its card after the
    // press.
    for (int i = 0; i < aListCards.size(); ++i)
        QCOMPARE(aListCards.at(i)->getItem()->isSelected(), aListAfter.at(i));
    // Boxes are unselected by every press; other boxes' cards only without Ctrl.
    QVERIFY(!f.box(pOther)->isSelected());
    QCOMPARE(f.cards(pOther).first()->isSelected(), iModifiers == Qt::ControlModifier);
}

void TestCardInteraction::rightPressLeavesThePropertyBox()
{
    CardFixture f;
    Department* pSales = threeMembers(f);
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(true);
    QVERIFY(pPropertyBox);
    pPropertyBox->setMode(PROP_APPLICATION, true, 0);
    BusinessCardControl* pCard = f.cards(pSales).at(1);
    press(pCard, inside(pCard), Qt::RightButton);
    QVERIFY(pCard->isSelected());
    // The box carries requests out from its timer.
    QTRY_VERIFY(!pPropertyBox->isRequestPending());
    // With no request pending any more, null means that the right press asked for nothing, not
    // that its request was still waiting. The left press on the same card is the counter-check
    // that requests do get through.
    QCOMPARE(pPropertyBox->getCurrentObject(), nullptr);
    press(pCard, inside(pCard), Qt::LeftButton);
    QTRY_COMPARE(pPropertyBox->getCurrentObject(), static_cast<void*>(pCard->getItem()));
}

void TestCardInteraction::doubleClickShowsTheProperties()
{
    CardFixture f;
    Department* pSales = threeMembers(f);
    BusinessCardControl* pCard = f.cards(pSales).at(1);
    // Passing false only looks the box up and gives null while there is none, so the box found
    // further down must come from the double click.
    QCOMPARE(pAppWin->getPropertyBox(false), nullptr);
    QMouseEvent aEvent(QEvent::MouseButtonDblClick, inside(pCard), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    pCard->mouseDoubleClickEvent(&aEvent);
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false);
    QVERIFY(pPropertyBox);
    QVERIFY(pPropertyBox->isVisible());
    // Waits because the box takes over its object later, from its timer, and not within the
    // handler.
    QTRY_COMPARE(pPropertyBox->getCurrentObject(), static_cast<void*>(pCard->getItem()));

    pPropertyBox->setMode(PROP_APPLICATION, true, 0);
    QVERIFY(triggerMenu(f.cards(pSales).at(2), QStringLiteral("&Properties...")));
    QTRY_COMPARE(pPropertyBox->getCurrentObject(), static_cast<void*>(f.cards(pSales).at(2)->getItem()));
}

void TestCardInteraction::changedItemRepaintsItsCard()
{
    CardFixture f;
    Department* pSales = threeMembers(f);
    BusinessCardControl* pCard = f.cards(pSales).at(1);
    Person* pPerson = static_cast<Person*>(pCard->getItem());
    QVERIFY(!pCard->isManagerCard());
    // The person became the manager behind the box's back: the update marks
    // the card and applies the graph's filter.
    pSales->setManager(pPerson, false, false);
    f.chart()->getHighlightItems()->setHighlights(false, false, -1, false, false, false, false, true, false, false,
                                                  false, QStringList(), QStringList(), {}, {});
    f.box(pSales)->updateBusinessCard(pPerson);
    QVERIFY(pCard->isManagerCard());
    QCOMPARE(pCard->getItemDisplayState(), IDS_FADED);
    // The update named only the second person, but the first card is expected to be faded by the
    // filter as well.
    QCOMPARE(f.cards(pSales).at(0)->getItemDisplayState(), IDS_FADED);

    // Capturing starts just before the call with null, so the list of errors holds that one
    // message and nothing from the steps above. A null item is reported and otherwise ignored.
    LogCapture aLog;
    f.box(pSales)->updateBusinessCard(nullptr);
    QCOMPARE(aLog.errors(), QStringList{"pItem is NULL"});
}

void TestCardInteraction::moveWithModifiers_data()
{
    QTest::addColumn<int>("iModifiers");
    QTest::addColumn<bool>("bMoved");
    QTest::addColumn<bool>("bOthersMoved");

    QTest::newRow("no key: a drag is to start") << int(Qt::NoModifier) << false << false;
    QTest::newRow("ctrl: the card moves alone") << int(Qt::ControlModifier) << true << false;
    QTest::newRow("shift: the others follow") << int(Qt::ShiftModifier) << true << true;
}

void TestCardInteraction::moveWithModifiers()
{
    QFETCH(int, iModifiers);
    QFETCH(bool, bMoved);
    QFETCH(bool, bOthersMoved);

    CardFixture f;
    Department* pSales = threeMembers(f);
    const QList<BusinessCardControl*> aListCards = f.cards(pSales);
    // The last card is dragged, which leaves the middle one as witness for whether the others
    // follow.
    BusinessCardControl* pLast = aListCards.last();
    const QPoint aStart = pLast->pos(false);
    const QPoint aMiddle = aListCards.at(1)->pos(false);
    const QPoint aPress = inside(pLast);
    press(pLast, aPress, Qt::LeftButton, Qt::KeyboardModifiers(iModifiers));
    // Two steps: the press point follows the mouse.
    moveMouse(pLast, aPress + QPoint(10, 100), Qt::KeyboardModifiers(iModifiers));
    moveMouse(pLast, aPress + QPoint(0, 200), Qt::KeyboardModifiers(iModifiers));
    // Both steps are offsets from the first press. If the press point did not follow, the second
    // step would add its full (0, 200) to the (10, 100) already moved and end at (10, 300). As it
    // does follow, the second step adds (-10, 100) and the card ends at (0, 200) from its start.
    QCOMPARE(pLast->pos(false), bMoved ? aStart + QPoint(0, 200) : aStart);
    QCOMPARE(aListCards.at(1)->pos(false) != aMiddle, bOthersMoved);
    QCOMPARE(pLast->getDragTimer()->isActive(), !bMoved);
    // No DragRecorder is installed in this test, so a timer left running could start a real modal
    // drag once events are processed.
    pLast->getDragTimer()->stop();
}

// ---------------------------------------------------------------------------
// Drag

void TestCardInteraction::dragCarriesTheItem_data()
{
    // The row names the kind as text and the item is created in the test, because it needs the
    // database of that test's fixture.
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<int>("iMode");

    QTest::newRow("person") << "person" << int(DP_CARD_PERSON);
    QTest::newRow("material resource") << "material" << int(DP_CARD_MATERIAL);
    QTest::newRow("workgroup") << "workgroup" << int(DP_WORKGROUPS);
    QTest::newRow("department") << "department" << int(DP_DEPARTMENTS);
    QTest::newRow("role") << "role" << int(DP_ROLES);
}

void TestCardInteraction::dragCarriesTheItem()
{
    QFETCH(QString, strKind);
    QFETCH(int, iMode);

    CardFixture f;
    Item* pItem = nullptr;
    QCursor aMove;
    QCursor aCopy;
    if (strKind == QLatin1String("person"))
    {
        // Each branch also fetches the cursors the main window offers for one item of that kind.
        // The second argument tells the copy cursor from the move cursor, and both are later
        // compared with the pictures the drag carried.
        pItem = f.person(QStringLiteral("Ann Archer"));
        aMove = pAppWin->getCursorPersons(1, false);
        aCopy = pAppWin->getCursorPersons(1, true);
    }
    else if (strKind == QLatin1String("material"))
    {
        pItem = f.material(QStringLiteral("Beamer"));
        aMove = pAppWin->getCursorMaterials(1, false);
        aCopy = pAppWin->getCursorMaterials(1, true);
    }
    else if (strKind == QLatin1String("workgroup"))
    {
        pItem = f.db()->createAWorkgroup(QStringLiteral("Team"), QString(), QString(), QString(), nullptr);
        aMove = pAppWin->getCursorWorkgroups(1, false);
        aCopy = pAppWin->getCursorWorkgroups(1, true);
    }
    else if (strKind == QLatin1String("department"))
    {
        pItem = f.department(QStringLiteral("Sales"));
        aMove = pAppWin->getCursorDepartments(1, false);
        aCopy = pAppWin->getCursorDepartments(1, true);
    }
    else
    {
        pItem = f.db()->createARole(QStringLiteral("Clerk"), QString());
        aMove = pAppWin->getCursorRoles(1, false);
        aCopy = pAppWin->getCursorRoles(1, true);
    }
    QVERIFY(pItem);
    // This card is built by hand and belongs to no department box, so that any kind of item can be
    // put on it. Being declared after the fixture, it is destroyed before the canvas it was given.
    BusinessCardControl aCard(pItem, QSize(130, 36), false, f.canvas(), nullptr);
    aCard.move(QPoint(40, 70), false);
    // Set on purpose so that the null found after the drag shows that the drag cleared it.
    f.canvas()->setBusinessCardControlUnderMouse(&aCard);

    DragRecorder aRecorder;
    LogCapture aLog;
    // Called directly instead of waiting for the timer. The recorder's runner returns at once, so
    // the drag is over when this call returns and the results can be read straight away.
    aCard.dragTimerHdl();

    QCOMPARE(aRecorder.iDrags, 1);
    // The two flags belong together: set while the drag runs, cleared again once it is over.
    QVERIFY(aRecorder.bInProgress);
    QVERIFY(!pAppWin->bDragInProgress);
    // The mime data stays empty; what is dragged travels through the drag pool, which is checked
    // below for kind, item, position and database.
    QVERIFY(aRecorder.strListFormats.isEmpty());
    QCOMPARE(aRecorder.pSource, f.canvas());
    QCOMPARE(aRecorder.eDefaultAction, Qt::MoveAction);
    QCOMPARE(aRecorder.aMoveCursor, aMove.pixmap().toImage());
    QCOMPARE(aRecorder.aCopyCursor, aCopy.pixmap().toImage());
    DragPool* pPool = pAppWin->getDragPool();
    QCOMPARE(int(pPool->whatIsIn()), iMode);
    QCOMPARE(pPool->getItems(), QList<Item*>{pItem});
    QCOMPARE(pPool->getDropPoint(), QPoint(40, 70));
    QCOMPARE(pPool->getOrgaDB(), f.db());
    QVERIFY(aCard.isSelected());
    QCOMPARE(f.canvas()->getBusinessCardControlUnderMouse(), nullptr);
    for (const QString& strLine : aLog.lines())
        QVERIFY2(!strLine.contains(QLatin1String("Unhandled")), qPrintable(strLine));
}

void TestCardInteraction::noSecondDragWhileOneRuns()
{
    CardFixture f;
    Department* pSales = threeMembers(f);
    BusinessCardControl* pCard = f.cards(pSales).first();
    const QPoint aPress = inside(pCard);
    // Exactly the platform's drag distance, which already counts as far enough. With a distance of
    // 10, a move by 10 starts the timer and a move by 1 does not.
    const QPoint aFar = aPress + QPoint(QApplication::startDragDistance(), 0);
    press(pCard, aPress, Qt::LeftButton);
    pAppWin->bDragInProgress = true;
    moveMouse(pCard, aFar, Qt::NoModifier);
    QVERIFY(!pCard->getDragTimer()->isActive());
    // No new press follows, so the move that was refused has to leave the first press usable for
    // the later ones.
    pAppWin->bDragInProgress = false;
    // Short of the drag distance nothing starts either.
    moveMouse(pCard, aPress + QPoint(1, 0), Qt::NoModifier);
    QVERIFY(!pCard->getDragTimer()->isActive());
    moveMouse(pCard, aFar, Qt::NoModifier);
    QVERIFY(pCard->getDragTimer()->isActive());

    // The timer runs the drag.
    DragRecorder aRecorder;
    // The recorder has to be in place before this line, since waiting here processes events and
    // lets the timer fire.
    QTRY_COMPARE(aRecorder.iDrags, 1);
    QCOMPARE(pAppWin->getDragPool()->getItems(), QList<Item*>{pCard->getItem()});
}
