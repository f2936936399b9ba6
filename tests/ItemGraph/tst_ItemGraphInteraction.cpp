/*
 * Drives an ItemGraph with synthetic mouse, drag and drop events and checks what they do to its
 * cards, its plane, the items behind the cards and the popup menus. A test chooses the kinds of
 * cards through the settings, builds a GraphFixture, gives the graph a centre and then looks cards
 * up by name to find the points to press. Card positions are read from the live cards, so a point
 * holds only until the plane moves or a new centre is set. Drops come in two sorts: inside ones
 * take their content from the window's drag pool, outside ones from the mime data. Answers to
 * prompts and dialogs are queued before the action that opens them.
 */
#include "tst_ItemGraphInteraction.h"

#include "GraphFixture.h"

#include "../support/ModalDriver.h"
#include "../support/TestSupport.h"

#include "Dialogs/DlgConfirmDeletion.h"
#include "DragAndDrop/DragPool.h"
#include "DBInterfaces/DatabaseACL.h"
#include "Functions/Functions.h"
#include "PropertyBox/PropertyBox.h"
#include "Tagging/Tag.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace
{
// Writes the nine switches one by one, so that no kind is left to its default. With
// {"ShowPersons"} that one is stored as true and the other eight as false. A key that is not among
// the nine is ignored without a message, so a misspelt one leaves its kind off. Call it before the
// graph loads its centre.
void showOnly(std::initializer_list<const char*> listKeys)
{
    QSettings aSettings;
    aSettings.beginGroup(QStringLiteral("ItemGraph"));
    for (const char* pShow : {"ShowPersons", "ShowMaterials", "ShowRoles", "ShowKeywords", "ShowCategories",
                              "ShowDepartments", "ShowWorkgroups", "ShowCountries", "ShowLanguages"})
    {
        bool bOn = false;
        // qstrcmp compares the characters; comparing the two pointers would only compare
        // addresses. The "or" keeps a match found earlier in the list.
        for (const char* pKey : listKeys)
            bOn = bOn || qstrcmp(pShow, pKey) == 0;
        aSettings.setValue(QLatin1String(pShow), bOn);
    }
}

// The middle of the card in the graph's own coordinates, which is what the events sent to the
// graph need. QRect::center rounds down to whole pixels: a card of 130 x 36 at (0, 0) gives (64,
// 17). The result is not updated when the card moves, so take it again or keep it on purpose.
QPoint middleOf(const BusinessCardControlItemGraph* pCard)
{
    return QRect(pCard->pos(false), pCard->size(false)).center();
}

// Separators become "-", so that one comparison of lists checks the entries, their order and their
// grouping. Entries of submenus are not followed.
QStringList texts(const QMenu* pMenu)
{
    QStringList strList;
    for (QAction* pAction : pMenu->actions())
        strList.append(pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    return strList;
}

// Looks for the exact text, with the ampersand of the shortcut and the dots. Returns null when
// there is no such entry, which the tests use to check that a command is not offered; a test that
// triggers the result relies on the entry being there.
QAction* action(const QMenu* pMenu, const QString& strText)
{
    for (QAction* pAction : pMenu->actions())
        if (pAction->text() == strText)
            return pAction;
    return nullptr;
}

// As the program's own drags: the main window's flag tells it from outside.
struct InternalDrag
{
    // The old flag is saved by the initialiser before the body overwrites it. pAppWin must be set,
    // so the fixture's window has to exist by then.
    explicit InternalDrag(bool bInternal) : bWas(pAppWin->bDragInProgress) { pAppWin->bDragInProgress = bInternal; }
    // Puts the flag back on every way out of the scope, so that an inside drop does not turn a
    // later outside one into an inside one.
    ~InternalDrag() { pAppWin->bDragInProgress = bWas; }
    bool bWas;
};

// Returns whether the drop was taken. sendEvent runs the handlers before it returns, so the items
// can be checked on the next line, and the drag flag is set just for that time. An inside drop
// still needs a mime data object, but it may be empty.
bool drop(ItemGraph* pGraph, const QPoint& aPos, bool bInternal, const QMimeData* pMimeData)
{
    const InternalDrag aDrag(bInternal);
    QDropEvent aEvent(aPos, Qt::CopyAction, pMimeData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pGraph, &aEvent);
    return aEvent.isAccepted();
}

// The step before drop, with the same arguments. A test that plays a whole drag passes the same
// position, flag and mime data to both, as one real drag would.
bool dragEnter(ItemGraph* pGraph, const QPoint& aPos, bool bInternal, const QMimeData* pMimeData)
{
    const InternalDrag aDrag(bInternal);
    QDragEnterEvent aEvent(aPos, Qt::CopyAction, pMimeData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pGraph, &aEvent);
    return aEvent.isAccepted();
}

// Sales with Ann and Bob, all three tagged "Travel": the keyword shows on
// the first ring and again below each person.
Department* travellers(GraphFixture& f, Tag** ppTravel)
{
    Department* pSales = f.department(QStringLiteral("Sales"));
    Tag* pTravel = f.keyword(QStringLiteral("Travel"));
    for (const char* pName : {"Ann Lee", "Bob Day"})
    {
        Person* pPerson = f.person(QLatin1String(pName));
        pSales->addMember(pPerson, true, false);
        pPerson->addKeywords({pTravel}, true);
    }
    pSales->addKeywords({pTravel}, true);
    // The keyword is handed out only on request; a caller that needs no more than the department
    // passes nullptr.
    if (ppTravel)
        *ppTravel = pTravel;
    return pSales;
}
} // namespace

// QtTest calls this before every test function and every data row, so switches written by one do
// not reach the next. The reset has to come first, or it would wipe out the height written after
// it.
void TestItemGraphInteraction::init()
{
    TestSupport::resetSettings();
    QSettings aSettings;
    // Flat: every card keeps its full size and is easy to hit.
    aSettings.setValue(QStringLiteral("ItemGraph/ZHeightEllipsoid"), 0);
}

// Checks that the highlight depends on holding the button. The first press is released at once and
// must leave no trace; the second is held until the highlight comes, and its release must bring
// both the highlighted and the faded cards back to normal.
void TestItemGraphInteraction::shortAndLongPress()
{
    showOnly({"ShowPersons", "ShowKeywords"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    BusinessCardControlItemGraph* pTravel = GraphFixture::find(f.root(), QStringLiteral("Travel"));
    QVERIFY(pTravel);
    QTest::mousePress(pGraph, Qt::LeftButton, Qt::NoModifier, middleOf(pTravel));
    QTest::mouseRelease(pGraph, Qt::LeftButton, Qt::NoModifier, middleOf(pTravel));
    // qWait keeps the event loop running, so a highlight still pending from the short press would
    // get its chance to appear before the states are compared.
    QTest::qWait(2100);
    QCOMPARE(f.root()->getItemDisplayState(), IDS_NORMAL);
    QCOMPARE(pTravel->getItemDisplayState(), IDS_NORMAL);

    QTest::mousePress(pGraph, Qt::LeftButton, Qt::NoModifier, middleOf(pTravel));
    // The highlight comes some time after the press, hence the polling. There is no release before
    // this line, as that would end the long press.
    QTRY_COMPARE_WITH_TIMEOUT(pTravel->getItemDisplayState(), IDS_HIGHLIGHTED, 5000);
    QCOMPARE(f.root()->getItemDisplayState(), IDS_FADED);
    // Ann on the first ring, after the keyword and Bob Day (sorted by last
    // name); she is also below the keyword's card.
    BusinessCardControlItemGraph* pAnn = f.root()->getSubBusinessCard(2);
    // Confirms the index: the sub cards are Travel (0), Bob Day (1) and Ann Lee (2), since Day
    // sorts before Lee. If the sorting changed, this fails instead of the states of a wrong card
    // being compared.
    QCOMPARE(pAnn->getName(), QStringLiteral("Ann Lee"));
    QCOMPARE(pAnn->getItemDisplayState(), IDS_FADED);
    // Ann's own Travel card shows the same keyword.
    QCOMPARE(GraphFixture::subNames(pAnn), QStringList{QStringLiteral("Travel")});
    QCOMPARE(pAnn->getSubBusinessCard(0)->getItemDisplayState(), IDS_HIGHLIGHTED);
    QTest::mouseRelease(pGraph, Qt::LeftButton, Qt::NoModifier, middleOf(pTravel));
    QCOMPARE(pTravel->getItemDisplayState(), IDS_NORMAL);
    QCOMPARE(pAnn->getItemDisplayState(), IDS_NORMAL);
}

// A plain click selects Ann, Ctrl adds Bob, and Ctrl on Ann takes only her out again, so the
// selection goes from {Ann} over {Ann, Bob} to {Bob}. Copying is possible as long as something is
// selected.
void TestItemGraphInteraction::ctrlClickChangesOnlyThatCard()
{
    showOnly({"ShowPersons"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    BusinessCardControlItemGraph* pAnn = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    BusinessCardControlItemGraph* pBob = GraphFixture::find(f.root(), QStringLiteral("Bob Day"));
    QTest::mouseClick(pGraph, Qt::LeftButton, Qt::NoModifier, middleOf(pAnn));
    QVERIFY(pAnn->isSelected() && !pBob->isSelected());
    QTest::mouseClick(pGraph, Qt::LeftButton, Qt::ControlModifier, middleOf(pBob));
    QVERIFY(pAnn->isSelected() && pBob->isSelected());
    QTest::mouseClick(pGraph, Qt::LeftButton, Qt::ControlModifier, middleOf(pAnn));
    QVERIFY(!pAnn->isSelected() && pBob->isSelected());
    QVERIFY(pGraph->isCopyPossible());
    // A plain click on the empty area deselects everything.
    QTest::mouseClick(pGraph, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(!pBob->isSelected());
    QVERIFY(!pGraph->isCopyPossible());
}

void TestItemGraphInteraction::colourMode_data()
{
    QTest::addColumn<QString>("strWhere");
    QTest::newRow("on a card") << "card";
    QTest::newRow("outside the ellipse") << "outside";
    QTest::newRow("inside the ellipse") << "inside";
}

// While the window is in its colour mode, a click gives the picked colour to what lies under the
// point: the card's item, the background of the graph or the ellipse. The row names the one target
// that must change, and the other two must not.
void TestItemGraphInteraction::colourMode()
{
    QFETCH(QString, strWhere);
    showOnly({"ShowPersons"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    pGraph->setShowEllipse(true);
    const QColor aPicked(10, 200, 30);
    f.window()->setDefiningColorMode(true, aPicked);
    BusinessCardControlItemGraph* pAnn = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    const QPoint aPoint = strWhere == QLatin1String("card")      ? middleOf(pAnn)
                          : strWhere == QLatin1String("outside") ? QPoint(3, 3)
                                                                 : QPoint(400, 500);
    // Guards the two fixed points: if the layout ever put a card there, the row would test a card
    // instead of the empty area.
    QVERIFY(!pGraph->getBusinessCardControl(aPoint) || strWhere == QLatin1String("card"));
    QTest::mouseClick(pGraph, Qt::LeftButton, Qt::NoModifier, aPoint);
    // Switched off before the comparisons, because a failing QCOMPARE leaves the function at once.
    f.window()->setDefiningColorMode(false, QColor());
    // Both sides of these three checks are bools. For "card" they must read true, false, false, so
    // a colour that went to a second target is noticed too.
    QCOMPARE(pAnn->getItem()->getBkdColor() == aPicked, strWhere == QLatin1String("card"));
    QCOMPARE(Functions::getBkdBrush(pGraph).color() == aPicked, strWhere == QLatin1String("outside"));
    QCOMPARE(pGraph->getColorEllipse() == aPicked, strWhere == QLatin1String("inside"));
    // In this mode the click colours the card but does not select it.
    QVERIFY(!pAnn->isSelected());
}

// Pressing on a card and moving with the button held shifts the plane by the distance of the
// mouse, and marks the graph as changed.
void TestItemGraphInteraction::draggingACardShiftsThePlane()
{
    showOnly({"ShowPersons"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    BusinessCardControlItemGraph* pAnn = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    // Taken before the press and kept, since the card itself moves away from this point during the
    // drag.
    const QPoint aStart = middleOf(pAnn);
    const QPointF aBefore = pAnn->getScreenPoint();
    QTest::mousePress(pGraph, Qt::LeftButton, Qt::NoModifier, aStart);
    // The move carries the left button as held, which makes it a drag. Sent directly, it has been
    // handled when the next line reads the shift.
    QMouseEvent aMove(QEvent::MouseMove, aStart + QPoint(20, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pGraph, &aMove);
    QCOMPARE(pGraph->getShift(), QPointF(20, 10));
    // Flat: the shift is stretched by the ellipse's ratio horizontally.
    const QPointF aMoved = pAnn->getScreenPoint() - aBefore - QPointF(20 * 400.0 / 300.0, 10);
    QVERIFY(aMoved.manhattanLength() < 0.01);
    QVERIFY(pGraph->isDirty());
    QTest::mouseRelease(pGraph, Qt::LeftButton, Qt::NoModifier, aStart + QPoint(20, 10));
    // A new centre drops the grab with the cards.
    QVERIFY(pGraph->setItem(f.department(QStringLiteral("Other"))));
    QVERIFY(!pGraph->getBusinessCardControl(aStart));
}

// The target of a dropped keyword is the selection, not the card under the mouse. Ann and the
// centre are selected and Bob is not, so a drop on Bob must tag the first two and leave him alone.
void TestItemGraphInteraction::keywordDropGoesToEverySelectedCard()
{
    showOnly({"ShowPersons"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    Department* pSales = travellers(f, nullptr);
    QVERIFY(pGraph->setItem(pSales));
    Tag* pRemote = f.keyword(QStringLiteral("Remote"));
    BusinessCardControlItemGraph* pAnn = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    BusinessCardControlItemGraph* pBob = GraphFixture::find(f.root(), QStringLiteral("Bob Day"));
    pAnn->setSelected(true);
    f.root()->setSelected(true);
    DragPool* pPool = f.window()->getDragPool();
    // The pool carries the keyword by its full path. The mime data further down stays empty,
    // because for an inside drag the content is read from the pool.
    pPool->insertKeywords(f.db(), {pRemote->getTagPathAsString()}, QPoint());
    QMimeData aData;
    QVERIFY(dragEnter(pGraph, middleOf(pBob), true, &aData));
    // Dropped on Bob, who is not selected: the selected cards get it.
    QVERIFY(drop(pGraph, middleOf(pBob), true, &aData));
    QVERIFY(pAnn->getItem()->getKeywords().contains(pRemote));
    QVERIFY(pSales->getKeywords().contains(pRemote));
    QVERIFY(!pBob->getItem()->getKeywords().contains(pRemote));
    // On the empty area the keyword changes nothing.
    QVERIFY(!drop(pGraph, QPoint(3, 3), true, &aData));
}

// Two pictures in one drop on a card: the first becomes the photo and the second is left out. They
// are filled with plain red and plain blue, so a single pixel tells which one was taken.
void TestItemGraphInteraction::firstPictureTakenEndsTheDrop()
{
    showOnly({"ShowPersons"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    BusinessCardControlItemGraph* pAnn = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("pictures"));
    QStringList strListFiles;
    for (const QColor& aColor : {QColor(Qt::red), QColor(Qt::blue)})
    {
        QImage aImage(8, 8, QImage::Format_RGB32);
        aImage.fill(aColor);
        // name() gives "#ff0000" for red; without its first character the file is called
        // ff0000.png.
        const QString strFile = strDir + QStringLiteral("/%1.png").arg(aColor.name().mid(1));
        QVERIFY(aImage.save(strFile));
        strListFiles.append(strFile);
    }
    QMimeData aData;
    aData.setUrls({QUrl::fromLocalFile(strListFiles[0]), QUrl::fromLocalFile(strListFiles[1])});
    aData.setData(QStringLiteral("FileName"), strListFiles[0].toLocal8Bit());
    QVERIFY(dragEnter(pGraph, middleOf(pAnn), false, &aData));
    QVERIFY(drop(pGraph, middleOf(pAnn), false, &aData));
    const QImage aPhoto = pAnn->getItem()->getPhoto(false, false, false).toImage();
    QVERIFY(!aPhoto.isNull());
    // PNG keeps colours exactly, so the middle pixel can be compared for equality. Blue here would
    // mean that the second file replaced the first.
    QCOMPARE(QColor(aPhoto.pixel(aPhoto.width() / 2, aPhoto.height() / 2)), QColor(Qt::red));
    // Not on the empty area.
    QVERIFY(!drop(pGraph, QPoint(3, 3), false, &aData));
}

// A vCard dropped from outside needs no card below it: the person is created in the database even
// though the point (3, 3) is empty.
void TestItemGraphInteraction::vCardDropOnTheEmptyArea()
{
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(f.department(QStringLiteral("Sales"))));
    const QString strFile = TestSupport::newFile(QStringLiteral("vcards"), QStringLiteral("joe.vcf"),
                                                 "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Joe;;;\r\nFN:Joe Doe\r\n"
                                                 "END:VCARD\r\n");
    QVERIFY(!strFile.isEmpty());
    QMimeData aData;
    aData.setUrls({QUrl::fromLocalFile(strFile)});
    // The shell's own name of the file, as a Windows drop also carries it.
    aData.setData(QStringLiteral("FileName"), strFile.toLocal8Bit());
    QVERIFY2(dragEnter(pGraph, QPoint(3, 3), false, &aData), qPrintable(strFile));
    // The answer has to be queued before the drop. The drop is handled inside sendEvent, so the
    // message would already be waiting for its button before a later line could run.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    QVERIFY(drop(pGraph, QPoint(3, 3), false, &aData));
    QVERIFY(f.db()->getPersonByFullName(QStringLiteral("Joe Doe"), false));
}

// A person's card in the pool is nothing the graph accepts. The drop is sent although the drag was
// refused, so that the drop handler is checked on its own and not just through dragEnter.
void TestItemGraphInteraction::unknownPoolContentIsNotTaken()
{
    showOnly({"ShowPersons"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    BusinessCardControlItemGraph* pAnn = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    f.window()->getDragPool()->setItem(f.db(), DP_CARD_PERSON, pAnn->getItem(), QPoint());
    QMimeData aData;
    QVERIFY(!dragEnter(pGraph, middleOf(pAnn), true, &aData));
    QVERIFY(!drop(pGraph, middleOf(pAnn), true, &aData));
}

// With reader rights the graph refuses a keyword that it would take otherwise, and the card's menu
// offers no deletion.
void TestItemGraphInteraction::readOnlyDatabaseTakesNoDrop()
{
    showOnly({"ShowPersons"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    Tag* pRemote = f.keyword(QStringLiteral("Remote"));
    BusinessCardControlItemGraph* pAnn = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    pAnn->setSelected(true);
    // Lowered only after the people, the tags and the new keyword exist, so that the refusal
    // checked below concerns the drop and not the preparation.
    f.db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    f.window()->getDragPool()->insertKeywords(f.db(), {pRemote->getTagPathAsString()}, QPoint());
    QMimeData aData;
    QVERIFY(!dragEnter(pGraph, middleOf(pAnn), true, &aData));
    QVERIFY(!drop(pGraph, middleOf(pAnn), true, &aData));
    QVERIFY(!pAnn->getItem()->getKeywords().contains(pRemote));
    // The menu belongs to the caller; the unique_ptr frees it also when the check below returns
    // early.
    std::unique_ptr<QMenu> pMenu(pAnn->createPopupMenu());
    QVERIFY(!action(pMenu.get(), QStringLiteral("&Delete...")));
}

// A double click on a card shows its item in the property box, and one on the empty area shows the
// graph itself.
void TestItemGraphInteraction::doubleClick()
{
    showOnly({"ShowPersons"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    BusinessCardControlItemGraph* pAnn = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    QTest::mouseDClick(pGraph, Qt::LeftButton, Qt::NoModifier, middleOf(pAnn));
    PropertyBox* pBox = f.window()->getPropertyBox(false);
    QVERIFY(pBox && pBox->isVisible());
    // The box may take up the new object later, so this polls. QCOMPARE wants the same type on
    // both sides, hence the cast to the untyped pointer that the box returns.
    QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(pAnn->getItem()));
    QTest::mouseDClick(pGraph, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(pGraph));
    QCOMPARE(pBox->getMode(), PROP_RELATION_GRAPH);
    // The box forgets a graph that closes.
    f.closeGraph();
    QCOMPARE(pBox->getCurrentObject(), nullptr);
}

// Checks the entries and also a side effect: merely creating the menu stops the lazy loading and
// its idle timer, and arrange lets it go on.
void TestItemGraphInteraction::graphMenu()
{
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(f.department(QStringLiteral("Sales"))));
    // Read before the menu is created, so that the change to true further down can be put down to
    // createPopupMenu.
    QVERIFY(!pGraph->isStopLoading());
    std::unique_ptr<QMenu> pMenu(pGraph->createPopupMenu());
    QCOMPARE(texts(pMenu.get()), QStringList({"Properties...", "-", "Show...", "-", "Highlight...", "-",
                                              "Copy as &Picture...", "-", "- Reset -"}));
    QCOMPARE(action(pMenu.get(), QStringLiteral("Copy as &Picture..."))->statusTip(),
             QStringLiteral("Copy the graphic to the system wide clipboard"));
    QCOMPARE(action(pMenu.get(), QStringLiteral("- Reset -"))->toolTip(),
             QStringLiteral("Switch all highlights off and navigate back to the starting item"));
    // Lazy loading waits for the next arrangement.
    QVERIFY(pGraph->isStopLoading());
    QVERIFY(!pGraph->getIdleTimer()->isActive());
    QVERIFY(pGraph->arrange());
    QVERIFY(!pGraph->isStopLoading());
}

// The centre's menu and a keyword card's menu differ. The centre has no command to show its
// relations, while the keyword's menu begins with it and also offers to create a sub keyword.
void TestItemGraphInteraction::cardMenus()
{
    showOnly({"ShowPersons", "ShowKeywords"});
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(travellers(f, nullptr)));
    std::unique_ptr<QMenu> pCentre(f.root()->createPopupMenu());
    QVERIFY(action(pCentre.get(), QStringLiteral("&Properties...")));
    QVERIFY(!action(pCentre.get(), QStringLiteral("Show Item &Relations")));
    QVERIFY(!action(pCentre.get(), QStringLiteral("Open This iItem in IBM Notes")));
    QVERIFY(action(pCentre.get(), QStringLiteral("Hide Sub Tree")));
    BusinessCardControlItemGraph* pTravel = GraphFixture::find(f.root(), QStringLiteral("Travel"));
    std::unique_ptr<QMenu> pTag(pTravel->createPopupMenu());
    QCOMPARE(texts(pTag.get()),
             QStringList({"Show Item &Relations", "-", "Hide Sub Tree", "-", "&Create Sub Keyword...", "-",
                          "&Delete..."}));
    // Its command shows the keyword's graph.
    action(pTag.get(), QStringLiteral("Show Item &Relations"))->trigger();
    // The explorer may switch its view after the trigger has returned, hence the polling.
    QTRY_COMPARE(f.explorer()->showsWhat(), EWT_KEYWORD_GRAPH);
}

void TestItemGraphInteraction::createSubKeyword_data()
{
    QTest::addColumn<QString>("strAnswer");
    QTest::addColumn<bool>("bCreated");
    QTest::newRow("a name") << "Cities" << true;
    QTest::newRow("an empty name") << "" << false;
}

// The command asks for a name in either row. "Cities" must give one sub keyword with the path
// Places, Cities; an empty answer must create nothing.
void TestItemGraphInteraction::createSubKeyword()
{
    QFETCH(QString, strAnswer);
    QFETCH(bool, bCreated);
    GraphFixture f;
    Tag* pPlaces = f.keyword(QStringLiteral("Places"));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setTag(pPlaces));
    std::unique_ptr<QMenu> pMenu(f.root()->createPopupMenu());
    TestSupport::prompts().queueText(strAnswer);
    action(pMenu.get(), QStringLiteral("&Create Sub Keyword..."))->trigger();
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Create New Sub Keyword"));
    QCOMPARE(aRecord.strText, QStringLiteral("Please enter the keyword's name:"));
    const QList<Tag*> aListSubs = pPlaces->getSubTagsAsList(true, false);
    // Also protects the next check: on a mismatch QCOMPARE returns, so first() is not called on an
    // empty list.
    QCOMPARE(aListSubs.size(), bCreated ? 1 : 0);
    if (bCreated)
        QCOMPARE(aListSubs.first()->getTagPath(), QStringList({"Places", "Cities"}));
}

void TestItemGraphInteraction::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("bConfirm");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
}

// Runs the command once with Cancel and once with OK, and checks that the keyword goes only after
// OK.
void TestItemGraphInteraction::deleteAsksFirst()
{
    QFETCH(bool, bConfirm);
    GraphFixture f;
    Tag* pPlaces = f.keyword(QStringLiteral("Places"));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setTag(pPlaces));
    std::unique_ptr<QMenu> pMenu(f.root()->createPopupMenu());
    ModalDriver aDriver;
    QString strText;
    // Queued before the trigger, since the dialog blocks until a button is clicked. The lambda
    // writes to strText by reference; if the dialog never came, the text would stay empty and the
    // comparison below would fail.
    aDriver.queue([&](DlgConfirmDeletion* pDialog) {
        strText = pDialog->getTextLabel()->text();
        (bConfirm ? pDialog->getOKButton() : pDialog->getCancelButton())->click();
    });
    QPointer<Tag> pGuarded(pPlaces);
    action(pMenu.get(), QStringLiteral("&Delete..."))->trigger();
    QCOMPARE(strText, QStringLiteral("Please confirm to delete this keyword:\n'Places'."));
    // A deleted keyword may be freed or only marked as deleted. The QPointer turns null in the
    // first case, and testing it first keeps isDeleted from being called on a freed object.
    QCOMPARE(!pGuarded || pGuarded->isDeleted(), bConfirm);
}
