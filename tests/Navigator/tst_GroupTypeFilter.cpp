/*
 * Drives the dialog that picks the highlighted workgroup types and checks what arrives in the
 * database and in the navigator tree. A test builds a fresh fixture, usually fills it with four
 * typed workgroups, opens the dialog and changes the selection through its rows and buttons. The
 * path checked runs from a row to the database's highlight list and on to the workgroup structure.
 * An empty highlight list means that nothing is filtered. Tests that run the dialog modally must
 * queue their clicks before exec(), which blocks until the dialog closes.
 */
#include "tst_GroupTypeFilter.h"

#include "NavigatorFixture.h"

#include "Dialogs/DlgSelectGroupTypes.h"
#include "ModalDriver.h"

#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace
{
// These texts must equal the dialog's rows letter for letter, because row() matches exactly and
// the highlight list holds the same strings.
const QString MULTI = QStringLiteral("Multi-purpose group");
const QString MAILING = QStringLiteral("Mailing list group");
const QString ACCESS = QStringLiteral("Access list group");

// Workgroups of three types: Team (multi-purpose) with the sub group Core
// (mailing list), Post (mailing list), Gate (access list).
void fill(NavigatorFixture* pFixture)
{
    // Team gets no explicit type; the tests count on the default being the multi-purpose one.
    Workgroup* pTeam = pFixture->workgroup(QStringLiteral("Team"));
    Workgroup* pCore = pFixture->workgroup(QStringLiteral("Core"));
    pCore->setWorkgroupType(1);
    // Being below Team keeps Core out of the top level, so structure() gives Gate, Post, Team and
    // Core has to be looked up under Team.
    pCore->appendParentWorkgroup(pTeam);
    pFixture->workgroup(QStringLiteral("Post"))->setWorkgroupType(1);
    pFixture->workgroup(QStringLiteral("Gate"))->setWorkgroupType(2);
    for (Item* pItem : pFixture->database()->getWorkgroups().getMembersAsList(false))
        pItem->resetDirty();
}

// Takes the list by value, so the caller's order survives. Used where a comparison should not
// depend on order.
QStringList sorted(QStringList strList)
{
    strList.sort();
    return strList;
}

QStringList selectedTexts(const DlgSelectGroupTypes& rDialog)
{
    return sorted(rDialog.getSelectedEntries());
}

// Gives nullptr if no row has the text. Callers use the result at once, so the text must be one of
// the listed types.
QListWidgetItem* row(const DlgSelectGroupTypes& rDialog, const QString& strText)
{
    const QList<QListWidgetItem*> aList = rDialog.getListWidget()->findItems(strText, Qt::MatchExactly);
    return aList.isEmpty() ? nullptr : aList.first();
}

// The top-level workgroups of the navigator's workgroup structure.
QStringList structure(NavigatorFixture* pFixture)
{
    NavigatorTreeItem* pHeader = pFixture->header(QStringLiteral("Workgroup Structure"));
    // labels() does not load anything itself; without this step an unloaded header would give an
    // empty list.
    pFixture->fetch(pHeader);
    return sorted(NavigatorFixture::labels(pHeader));
}
} // namespace

// QtTest calls this before each test function and each data row. Clearing the settings keeps a
// dialog size stored by one test from changing the size another one expects.
void TestGroupTypeFilter::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestGroupTypeFilter::opensWithEveryTypeSelected()
{
    NavigatorFixture aFixture;
    fill(&aFixture);
    OrganizationDB* pDB = aFixture.database();
    DlgSelectGroupTypes aDialog(aFixture.explorer(), pDB);
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Select Group Types to Highlight"));
    QListWidget* pList = aDialog.getListWidget();
    QCOMPARE(pList->count(), pDB->getWorkgroupTypeDisplayStrings().count());
    QVERIFY(pList->isSortingEnabled());
    QCOMPARE(pList->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(pList->alternatingRowColors());
    // Nothing highlighted: every type shown selected, the highlight itself
    // unchanged (nothing is handed to the database at opening).
    QCOMPARE(selectedTexts(aDialog), sorted(pDB->getWorkgroupTypeDisplayStrings()));
    // The rows look selected although the list is empty, so the display alone does not show what
    // the database holds.
    QVERIFY(pDB->getHighlightedGroupTypes().isEmpty());
    QCOMPARE(aDialog.getOKButton()->text(), QStringLiteral("&OK"));
    QCOMPARE(aDialog.getCancelButton()->text(), QStringLiteral("&Cancel"));
    QCOMPARE(aDialog.getSelectAllButton()->text(), QStringLiteral("&Select all"));
    QCOMPARE(aDialog.getDeselectAllButton()->text(), QStringLiteral("&Deselect all"));
    QCOMPARE(aDialog.getResetButton()->text(), QStringLiteral("&Reset"));
}

void TestGroupTypeFilter::selectionChangesTheStructureAtOnce()
{
    NavigatorFixture aFixture;
    fill(&aFixture);
    OrganizationDB* pDB = aFixture.database();
    QCOMPARE(structure(&aFixture), (QStringList{"Gate", "Post", "Team"}));
    // Core is no top-level node, so the list above cannot show it; it is checked through its
    // parent.
    QVERIFY(aFixture.child(aFixture.child(aFixture.header(QStringLiteral("Workgroup Structure")), "Team"),
                           QStringLiteral("Core")));
    DlgSelectGroupTypes aDialog(aFixture.explorer(), pDB);

    // Deselecting the mailing lists takes Post out of the structure, and
    // Core out from below Team, while the dialog is still open.
    row(aDialog, MAILING)->setSelected(false);
    QVERIFY(!pDB->getHighlightedGroupTypes().contains(MAILING));
    // The first change turns the empty list into an explicit one: every type except the deselected
    // one.
    QCOMPARE(pDB->getHighlightedGroupTypes().count(), pDB->getWorkgroupTypeDisplayStrings().count() - 1);
    QCOMPARE(structure(&aFixture), (QStringList{"Gate", "Team"}));
    // Team is looked up again rather than kept from before, since the change of highlight may have
    // rebuilt the nodes.
    NavigatorTreeItem* pTeam = aFixture.child(aFixture.header(QStringLiteral("Workgroup Structure")), "Team");
    QVERIFY(pTeam);
    QVERIFY(!aFixture.child(pTeam, QStringLiteral("Core")));

    // Only the access lists.
    aDialog.getDeselectAllButton()->click();
    row(aDialog, ACCESS)->setSelected(true);
    QCOMPARE(pDB->getHighlightedGroupTypes(), QStringList{ACCESS});
    QCOMPARE(structure(&aFixture), QStringList{"Gate"});

    aDialog.getSelectAllButton()->click();
    QCOMPARE(sorted(pDB->getHighlightedGroupTypes()), sorted(pDB->getWorkgroupTypeDisplayStrings()));
    QCOMPARE(structure(&aFixture), (QStringList{"Gate", "Post", "Team"}));
    pTeam = aFixture.child(aFixture.header(QStringLiteral("Workgroup Structure")), "Team");
    QVERIFY(aFixture.child(pTeam, QStringLiteral("Core")));
}

// One row starts from an empty list, the other from a filter that leaves out the mailing lists.
void TestGroupTypeFilter::resetAndCancelRestore_data()
{
    QTest::addColumn<QStringList>("strListBefore");
    QTest::newRow("nothing highlighted") << QStringList();
    QTest::newRow("two types") << QStringList{ACCESS, MULTI};
}

void TestGroupTypeFilter::resetAndCancelRestore()
{
    QFETCH(QStringList, strListBefore);
    NavigatorFixture aFixture;
    fill(&aFixture);
    OrganizationDB* pDB = aFixture.database();
    pDB->setHighlightedGroupTypes(strListBefore);
    // What the dialog should show: every type for an empty list, otherwise just the stored ones.
    const QStringList strListShown =
        strListBefore.isEmpty() ? sorted(pDB->getWorkgroupTypeDisplayStrings()) : sorted(strListBefore);
    {
        DlgSelectGroupTypes aDialog(aFixture.explorer(), pDB);
        QCOMPARE(selectedTexts(aDialog), strListShown);
        aDialog.getDeselectAllButton()->click();
        row(aDialog, MAILING)->setSelected(true);
        QCOMPARE(pDB->getHighlightedGroupTypes(), QStringList{MAILING});
        // Reset: the opening selection, handed on.
        aDialog.getResetButton()->click();
        QCOMPARE(selectedTexts(aDialog), strListShown);
        // For the empty start, Reset leaves the full list in the database, not an empty one. That
        // differs from Cancel, and is why the starting list is set again before the next part.
        QCOMPARE(sorted(pDB->getHighlightedGroupTypes()), strListShown);
    }
    // Cancel, Escape and the close box: the database holds exactly the list
    // it held before (an empty one stays empty, so that a type added later
    // is not left out of the structure).
    pDB->setHighlightedGroupTypes(strListBefore);
    const QList<ModalDriver::ActionFor<DlgSelectGroupTypes>> aListWays{
        [](DlgSelectGroupTypes* pDialog) { pDialog->getCancelButton()->click(); },
        [](DlgSelectGroupTypes* pDialog) { QTest::keyClick(pDialog, Qt::Key_Escape); },
        [](DlgSelectGroupTypes* pDialog) { pDialog->close(); }};
    // The starting list is not set again between the passes, so each way of closing must restore
    // it for the next one.
    for (const auto& fnWay : aListWays)
    {
        DlgSelectGroupTypes aDialog(aFixture.explorer(), pDB);
        ModalDriver aDriver;
        // The single type selected here differs from both starting lists, which have none or two
        // entries, so the closing step really has something to undo.
        aDriver.queue([fnWay](DlgSelectGroupTypes* pDialog) {
            pDialog->getDeselectAllButton()->click();
            pDialog->getListWidget()->item(0)->setSelected(true);
            fnWay(pDialog);
        });
        // The dialog returns the message box value for Cancel, not the 0 of QDialog::Rejected.
        QCOMPARE(aDialog.exec(), int(QMessageBox::Cancel));
        // Compared unsorted: the order of the entries must come back too.
        QCOMPARE(pDB->getHighlightedGroupTypes(), strListBefore);
        QCOMPARE(selectedTexts(aDialog), strListShown);
    }
    // With access lists and multi-purpose groups highlighted, Post drops out as a mailing list
    // while Gate and Team stay.
    const QStringList strListStructure =
        strListBefore.isEmpty() ? QStringList{"Gate", "Post", "Team"} : QStringList{"Gate", "Team"};
    QCOMPARE(structure(&aFixture), strListStructure);
}

void TestGroupTypeFilter::unknownTypeIsNotSelected()
{
    NavigatorFixture aFixture;
    fill(&aFixture);
    OrganizationDB* pDB = aFixture.database();
    // The first entry has no row in the dialog, so it cannot be shown as selected.
    pDB->setHighlightedGroupTypes({QStringLiteral("Retired type"), ACCESS});
    DlgSelectGroupTypes aDialog(aFixture.explorer(), pDB);
    QCOMPARE(aDialog.getSelectedEntries(), QStringList{ACCESS});
    // The first change drops it.
    row(aDialog, MULTI)->setSelected(true);
    // A change writes the list anew from the selected rows, so an entry without a row does not
    // survive it.
    QCOMPARE(sorted(pDB->getHighlightedGroupTypes()), (QStringList{ACCESS, MULTI}));
}

void TestGroupTypeFilter::okKeepsTheHighlight()
{
    NavigatorFixture aFixture;
    fill(&aFixture);
    OrganizationDB* pDB = aFixture.database();
    DlgSelectGroupTypes aDialog(aFixture.explorer(), pDB);
    ModalDriver aDriver;
    aDriver.queue([](DlgSelectGroupTypes* pDialog) {
        pDialog->getDeselectAllButton()->click();
        row(*pDialog, ACCESS)->setSelected(true);
        pDialog->getOKButton()->click();
    });
    // 1 is QDialog::Accepted; the selection was already in the database before OK was clicked.
    QCOMPARE(aDialog.exec(), 1);
    QCOMPARE(pDB->getHighlightedGroupTypes(), QStringList{ACCESS});
    QCOMPARE(structure(&aFixture), QStringList{"Gate"});
}

void TestGroupTypeFilter::sizeAndLayout()
{
    NavigatorFixture aFixture;
    OrganizationDB* pDB = aFixture.database();
    {
        DlgSelectGroupTypes aDialog(nullptr, pDB);
        aDialog.show();
        // Holds only while no size is stored, which init() takes care of.
        QCOMPARE(aDialog.size(), QSize(296, 253));
        QCOMPARE(aDialog.minimumSize(), QSize(200, 150));
        QVERIFY(aDialog.isSizeGripEnabled());
        // The buttons keep to the right edge, the list fills the rest.
        aDialog.resize(400, 300);
        // Buttons end 2 pixels from the right edge. A button 80 wide would start at 318; the list
        // then runs from 2 to 316, leaving a gap of 2.
        const int iX = 400 - aDialog.getCancelButton()->width() - 2;
        for (QPushButton* pButton : {aDialog.getSelectAllButton(), aDialog.getDeselectAllButton(),
                                     aDialog.getResetButton(), aDialog.getCancelButton(), aDialog.getOKButton()})
            QCOMPARE(pButton->x(), iX);
        QCOMPARE(aDialog.getOKButton()->y(), 205);
        QCOMPARE(aDialog.getListWidget()->geometry(), QRect(2, 2, iX - 4, 300 - 4));
    }
    // Read after the block, because the dialog has to be gone for its size to be expected in the
    // settings.
    QCOMPARE(QSettings().value(DlgSelectGroupTypes::sizeKey()).toSize(), QSize(400, 300));
    // The stored size must apply on construction, without show().
    DlgSelectGroupTypes aAgain(nullptr, pDB);
    QCOMPARE(aAgain.size(), QSize(400, 300));
}
