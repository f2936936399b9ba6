/*
 * The tests drive the keyword and category pages together with the dialogs these open, and compare
 * what is shown with what the person stores. Keywords are paths whose first part names a group;
 * the first six groups are the themes with a box of their own, and the rest goes to the box for
 * others. Groups and keywords are set up first, then the item is shown, then edited, and
 * SharedPages::applyAll writes the result. Answers to modal dialogs are queued in a ModalDriver
 * before the click that opens them.
 */
#pragma once
// The keyword and category pages on the sample database, with the keyword
// editor and the adopt dialog answered by the modal driver.

#include "SharedPagesFixture.h"

#include "Dialogs/DlgAddSomething.h"
#include "Dialogs/DlgEditKeywords.h"
#include "Dialogs/DlgInheritTags.h"
#include "Functions/Functions.h"
#include "ModalDriver.h"
#include "PropertyBox/PropertyTab/PropertyTabCategories.h"
#include "PropertyBox/PropertyTab/PropertyTabKeywords.h"
#include "Tagging/Tag.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTextEdit>

#include <algorithm>

// The helpers stand outside the private slots on purpose: QTest runs the private slots as tests.
class TestKeywordPages : public QObject
{
    Q_OBJECT

    static const QString& amira()
    {
        static const QString strName = QStringLiteral("Amira Albrecht");
        return strName;
    }

    // The list is taken by value, so the caller's list keeps its order. Used where two lists must
    // hold the same entries and their order does not matter.
    static QStringList sorted(QStringList strList)
    {
        std::sort(strList.begin(), strList.end());
        return strList;
    }

    static QStringList groupNames(OrganizationDB* pOrgaDB)
    {
        // The names keep the order of getAllKeywordsAsList, because a test reads from a name's
        // index whether the group is among the first six.
        QStringList strList;
        for (Tag* pGroup : pOrgaDB->getAllKeywordsAsList())
            strList << pGroup->getName();
        return strList;
    }

    // Fills the keyword groups up to six with "Places", "Persons" and
    // fillers, and adds "Zeta" as the seventh, which is no theme.
    static void makeThemes(OrganizationDB* pOrgaDB)
    {
        // The list is the path from the group down, so this one is the keyword written elsewhere
        // as "Places\Berlin\Mitte".
        pOrgaDB->addKeyword({QStringLiteral("Places"), QStringLiteral("Berlin"), QStringLiteral("Mitte")}, true, 0);
        pOrgaDB->addKeyword({QStringLiteral("Persons")}, true, 0);
        // The count is taken anew on each pass. From two groups, "Places" and "Persons" make four,
        // and Filler1 and Filler2 bring it to six. With six or more already there, no filler is
        // added. The loop ends only because each filler is a new group.
        for (int i = 1; groupNames(pOrgaDB).count() < 6; ++i)
            pOrgaDB->addKeyword({QStringLiteral("Filler%1").arg(i)}, true, 0);
        pOrgaDB->addKeyword({QStringLiteral("Zeta"), QStringLiteral("Tool")}, true, 0);
    }

    static int themeNumber(PropertyTabKeywords* pPage, const QString& strTitle)
    {
        // Theme boxes are numbered from 1, not from 0. A title found in none of them gives -1, so
        // callers test for a number above 0.
        for (int i = 1; i <= 6; ++i)
            if (pPage->getThemeBox(i)->title() == strTitle)
                return i;
        return -1;
    }

    static QString boxText(PropertyTabKeywords* pPage, int iTheme)
    {
        return pPage->getThemeText(iTheme)->toPlainText();
    }

    static const QStringList& threeKeywords()
    {
        // One keyword for each case: below a theme, a theme itself, and one whose group is no
        // theme. The doubled backslash in the source is a single separator in the text.
        static const QStringList strList{QStringLiteral("Places\\Berlin\\Mitte"), QStringLiteral("Persons"),
                                         QStringLiteral("Zeta\\Tool")};
        return strList;
    }

private slots:
    void init() { TestSupport::resetSettings(); }

    void keywordsStandInTheirThemesAndAreWrittenBack()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        makeThemes(f.pOrgaDB);
        Person* pPerson = f.person(amira());
        QVERIFY(pPerson->setKeywords(threeKeywords(), true));
        // Setting the keywords may mark the person as changed. Clearing that here lets the isDirty
        // check after the first apply show what the page did.
        pPerson->resetDirty();
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabKeywords>();
        QVERIFY(pPage);
        const int iPlaces = themeNumber(pPage, QStringLiteral("Places"));
        const int iPersons = themeNumber(pPage, QStringLiteral("Persons"));
        QVERIFY(iPlaces > 0 && iPersons > 0);
        // The box title already names the theme, so the text leaves it out: "Places\Berlin\Mitte"
        // appears as "Berlin\Mitte". In the box for others the full path remains.
        QCOMPARE(boxText(pPage, iPlaces), QStringLiteral("Berlin\\Mitte"));
        // The theme's own keyword shows in its box under its name.
        QCOMPARE(boxText(pPage, iPersons), QStringLiteral("Persons"));
        QCOMPARE(boxText(pPage, PropertyTabKeywords::OTHERS), QStringLiteral("Zeta\\Tool"));
        QCOMPARE(pPage->getThemeBox(PropertyTabKeywords::OTHERS)->title(), QStringLiteral("Other keywords"));
        QVERIFY(pPage->getRemoveAllButton()->isVisibleTo(pPage));
        QCOMPARE(f.box()->getTabWidget()->tabText(f.box()->getTabWidget()->indexOf(pPage)), QString());

        // Unchanged: nothing is written.
        QVERIFY(pPage->apply());
        QVERIFY(!pPerson->isDirty());

        // The editor confirmed unchanged on the Persons theme keeps the
        // theme's own keyword; Apply writes all three back.
        ModalDriver aDriver;
        // Queued before the click, because click() returns only once the modal dialog has been
        // closed.
        aDriver.queue([](DlgEditKeywords* pDialog) { pDialog->getOKButton()->click(); });
        pPage->getThemeButton(iPersons)->click();
        QCOMPARE(aDriver.titlesOf<DlgEditKeywords>(), QStringList(QStringLiteral("Edit Keywords")));
        QVERIFY(SharedPages::applyAll(f));
        // Compared as sorted lists, since the keywords are gathered from several boxes and may
        // come back in another order.
        QCOMPARE(sorted(pPerson->getKeywordsAsStringList(true)), sorted(threeKeywords()));
        QVERIFY(pPerson->isDirty());
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());

        QVERIFY(SharedPages::saveAndReload(f));
        QCOMPARE(sorted(f.person(amira())->getKeywordsAsStringList(true)), sorted(threeKeywords()));
    }

    void unusedThemeBoxesHide()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        const int iGroups = groupNames(f.pOrgaDB).count();
        // The loop below needs both cases, at least one box in use and at least one unused, so the
        // sample must have between one and five groups.
        QVERIFY(iGroups >= 1 && iGroups < 6);
        QVERIFY(f.showItem(f.person(amira())));
        auto* pPage = f.page<PropertyTabKeywords>();
        for (int i = 1; i <= 6; ++i)
        {
            // With three groups, for example, numbers 1 to 3 show and 4 to 6 are hidden, each with
            // its button and text.
            QCOMPARE(pPage->getThemeBox(i)->isVisibleTo(pPage), i <= iGroups);
            QCOMPARE(pPage->getThemeButton(i)->isVisibleTo(pPage), i <= iGroups);
            QCOMPARE(pPage->getThemeText(i)->isVisibleTo(pPage), i <= iGroups);
        }
        // The box for others stays even though the themes do not fill all six places.
        QVERIFY(pPage->getThemeBox(PropertyTabKeywords::OTHERS)->isVisibleTo(pPage));
        QCOMPARE(pPage->getThemes().count(), iGroups);
    }

    void nearMissOfAThemeGoesToTheOthers()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        makeThemes(f.pOrgaDB);
        // Two groups before the others push the one that begins with a
        // theme's name beyond the sixth place: it is no theme.
        f.pOrgaDB->addKeyword({QStringLiteral("Aa1")}, true, 0);
        f.pOrgaDB->addKeyword({QStringLiteral("Aa2")}, true, 0);
        const QString strKeyword = QStringLiteral("Placesx\\Spot");
        f.pOrgaDB->addKeyword({QStringLiteral("Placesx"), QStringLiteral("Spot")}, true, 0);
        // Indexes count from 0, so the six themes hold 0 to 5. Both lines are preconditions: if
        // "Placesx" were a theme, or "Places" were none, the checks below would say nothing about
        // the near miss.
        QVERIFY(groupNames(f.pOrgaDB).indexOf(QStringLiteral("Placesx")) >= 6);
        QVERIFY(groupNames(f.pOrgaDB).indexOf(QStringLiteral("Places")) < 6);
        Person* pPerson = f.person(amira());
        QVERIFY(pPerson->setKeywords({strKeyword}, true));
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabKeywords>();
        // "Placesx\Spot" begins with the letters of "Places". Matching by prefix alone would put
        // it in this box; the theme has to match the whole first part of the path.
        QCOMPARE(boxText(pPage, themeNumber(pPage, QStringLiteral("Places"))), QString());
        QCOMPARE(boxText(pPage, PropertyTabKeywords::OTHERS), strKeyword);
    }

    void inheritingReplacesTheKeywords()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        Person* pOther = nullptr;
        // Looks for a person whose keywords are not empty and differ from Amira's, since adopting
        // equal keywords would leave no visible effect.
        for (Item* pItem : f.pOrgaDB->getPersons().getMembersAsList(false))
            if (pItem != pPerson && !pItem->getKeywordsAsStringList(true).isEmpty() &&
                pItem->getKeywordsAsStringList(true) != pPerson->getKeywordsAsStringList(true))
            {
                pOther = static_cast<Person*>(pItem);
                break;
            }
        QVERIFY(pOther);
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabKeywords>();
        ModalDriver aDriver;
        // The entry is chosen by the item behind it, not by its text, and all other entries are
        // deselected, so exactly one person can be adopted.
        aDriver.queue([pOther](DlgInheritTags* pDialog) {
            QListWidget* pList = pDialog->getList();
            for (int i = 0; i < pList->count(); ++i)
                pList->item(i)->setSelected(PropertyTab::getEntryItem(pList->item(i)) == pOther);
            pDialog->getOKButton()->click();
        });
        pPage->getInheritButton()->click();
        QCOMPARE(aDriver.titlesOf<DlgInheritTags>(), QStringList(QStringLiteral("Adopt Keywords")));
        // Equal to the other person's keywords, with none of the former ones left: adopting
        // replaces and does not merge.
        QCOMPARE(sorted(pPage->getShownKeywords()), sorted(pOther->getKeywordsAsStringList(true)));
        // Nothing is written before Apply.
        QVERIFY(pPerson->getKeywordsAsStringList(true) != pOther->getKeywordsAsStringList(true));
        QVERIFY(SharedPages::applyAll(f));
        QCOMPARE(sorted(pPerson->getKeywordsAsStringList(true)), sorted(pOther->getKeywordsAsStringList(true)));
    }

    void removeAllEmptiesTheKeywords()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        // Without this the empty list at the end could have been empty from the start.
        QVERIFY(!pPerson->getKeywordsAsStringList(true).isEmpty());
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabKeywords>();
        pPage->getRemoveAllButton()->click();
        // With nothing left to remove, the button hides at once, although the person is not
        // written until the apply.
        QVERIFY(!pPage->getRemoveAllButton()->isVisibleTo(pPage));
        QVERIFY(SharedPages::applyAll(f));
        QVERIFY(pPerson->getKeywordsAsStringList(true).isEmpty());
    }

    // The editor on the catch-all theme lists the item's keywords of no
    // theme as assigned, so that confirming it keeps them.
    void editorOfOtherKeywords()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        makeThemes(f.pOrgaDB);
        // A second keyword outside the themes that the person does not carry, so that the
        // available list has something to offer.
        f.pOrgaDB->addKeyword({QStringLiteral("Zeta"), QStringLiteral("Saw")}, true, 0);
        Person* pPerson = f.person(amira());
        QVERIFY(pPerson->setKeywords(threeKeywords(), true));
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabKeywords>();
        // Built directly and never executed, so its lists can be examined step by step without a
        // modal loop.
        DlgEditKeywords aDialog(pPage, pPerson, QStringLiteral("Other keywords"), pPage->getThemes());
        QCOMPARE(aDialog.getTheme(), QStringLiteral("Other keywords"));
        QCOMPARE(aDialog.getAssignedKeywords(), QStringList(QStringLiteral("Zeta\\Tool")));
        QStringList strListAvailable;
        for (int i = 0; i < aDialog.getAvailableList()->count(); ++i)
            strListAvailable << aDialog.getAvailableList()->item(i)->text();
        // Keywords of a theme are not offered, nor what the item carries.
        QVERIFY(strListAvailable.contains(QStringLiteral("Zeta\\Saw")));
        QVERIFY(!strListAvailable.contains(QStringLiteral("Zeta\\Tool")));
        QVERIFY(!strListAvailable.contains(QStringLiteral("Places\\Berlin")));
        QVERIFY(aDialog.getCreateEdit()->isVisibleTo(&aDialog));

        // A new keyword goes to the assigned list; one offered does not.
        QTest::keyClicks(aDialog.getCreateEdit(), QStringLiteral("Zeta\\Saw"));
        QVERIFY(aDialog.getCreateButton()->isVisibleTo(&aDialog));
        aDialog.getCreateButton()->click();
        QVERIFY(!aDialog.getCreateButton()->isVisibleTo(&aDialog));
        // Still one: "Zeta\Saw" is among the available keywords, so creating it adds no second
        // entry.
        QCOMPARE(aDialog.getAssignedKeywords().count(), 1);
        // keyClicks adds to the text in the field, which still holds "Zeta\Saw" after the refused
        // creation.
        aDialog.getCreateEdit()->clear();
        QTest::keyClicks(aDialog.getCreateEdit(), QStringLiteral("New\\One"));
        aDialog.getCreateButton()->click();
        QCOMPARE(aDialog.getAssignedKeywords().last(), QStringLiteral("New\\One"));

        // Moving, then switching the theme, drops the moves.
        aDialog.getAvailableList()->selectAll();
        QVERIFY(aDialog.getAddButton()->isVisibleTo(&aDialog));
        aDialog.getAddButton()->click();
        QCOMPARE(aDialog.getAvailableList()->count(), 0);
        aDialog.getThemeBox()->setCurrentIndex(aDialog.getThemeBox()->findText(QStringLiteral("Places")));
        // The list is built again for the chosen theme, so only the person's own "Berlin\Mitte"
        // stands there, without "New\One" or the moved entries.
        QCOMPARE(aDialog.getAssignedKeywords(), QStringList(QStringLiteral("Berlin\\Mitte")));
        // New keywords can be typed only while the catch-all theme is chosen.
        QVERIFY(!aDialog.getCreateEdit()->isVisibleTo(&aDialog));
        aDialog.getRemoveAllButton()->click();
        QVERIFY(aDialog.getAssignedKeywords().isEmpty());
    }

    void editorWithAnUnknownTheme()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        const QStringList strListThemes = groupNames(f.pOrgaDB);
        // The theme asked for is missing from the list of themes handed over, so the box can
        // select nothing and getTheme is empty. The assigned keywords still come from the theme
        // that was asked for.
        DlgEditKeywords aDialog(nullptr, pPerson, strListThemes.first(), {QStringLiteral("Nothing")});
        QCOMPARE(aDialog.getThemeBox()->currentIndex(), -1);
        QCOMPARE(aDialog.getTheme(), QString());
        QCOMPARE(aDialog.getAssignedKeywords(), pPerson->getKeywordsAsStringList(strListThemes.first()));
        QVERIFY(aDialog.isVisible() == false);
        QCOMPARE(aDialog.size(), QSize(584, 395));
    }

    void categoriesByTypingAndPicking()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(pPerson->setCategories(QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}, true));
        pPerson->resetDirty();
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabCategories>();
        QVERIFY(pPage);
        QListWidget* pList = pPage->getList();
        QCOMPARE(Functions::getAllEntries(pList), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        QVERIFY(pPage->getRemoveAllButton()->isVisibleTo(pPage));
        QVERIFY(!pPage->getRemoveButton()->isVisibleTo(pPage));

        // No entry selected: a category the list holds changes nothing but
        // marks the page.
        QTest::keyClicks(pPage->getEdit(), QStringLiteral("Alpha"));
        QVERIFY(pPage->getConfirmButton()->isVisibleTo(pPage));
        // The key goes to the page and not to the line edit, so it is the page's handling of
        // Return that is tested.
        QTest::keyClick(pPage, Qt::Key_Return);
        QCOMPARE(Functions::getAllEntries(pList), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        QVERIFY(pPage->isDirty());
        QVERIFY(!pPage->getConfirmButton()->isVisibleTo(pPage));
        // Return with an empty line adds nothing.
        QTest::keyClick(pPage, Qt::Key_Return);
        QCOMPARE(pList->count(), 2);

        // A selected entry edited and confirmed is replaced and stands last.
        pList->setCurrentRow(0);
        // Selecting an entry copies its text into the line edit. The "2" typed next lands at its
        // end and makes "Alpha2".
        QCOMPARE(pPage->getEdit()->text(), QStringLiteral("Alpha"));
        QVERIFY(pPage->getRemoveButton()->isVisibleTo(pPage));
        QTest::keyClicks(pPage->getEdit(), QStringLiteral("2"));
        QTest::keyClick(pPage, Qt::Key_Return);
        QCOMPARE(Functions::getAllEntries(pList), (QStringList{QStringLiteral("Beta"), QStringLiteral("Alpha2")}));

        // Picked from the database's categories: only the missing ones.
        ModalDriver aDriver;
        // Selects all that the dialog offers. The two checks after the click then show that
        // something was missing from the list and that "Beta" was not added twice.
        aDriver.queue([](DlgAddSomething* pDialog) {
            pDialog->getList()->selectAll();
            pDialog->getOKButton()->click();
        });
        pPage->getAddButton()->click();
        QVERIFY(pList->count() > 2);
        QCOMPARE(pList->findItems(QStringLiteral("Beta"), Qt::MatchExactly).count(), 1);

        QVERIFY(SharedPages::applyAll(f));
        const QStringList strListApplied = Functions::getAllEntries(pList);
        // Directly after the apply the order must match the list as well; after the reload only
        // the content is compared.
        QCOMPARE(pPerson->getCategoriesAsStringList(false), strListApplied);
        QVERIFY(pPerson->isDirty());
        QVERIFY(SharedPages::saveAndReload(f));
        QCOMPARE(sorted(f.person(amira())->getCategoriesAsStringList(false)), sorted(strListApplied));
    }

    void inheritingAddsOnlyMissingCategories()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        Person* pOther = nullptr;
        for (Item* pItem : f.pOrgaDB->getPersons().getMembersAsList(false))
            if (pItem != pPerson && !pItem->getCategoriesAsStringList(true).isEmpty())
            {
                pOther = static_cast<Person*>(pItem);
                break;
            }
        QVERIFY(pOther);
        // Gives Amira exactly the other person's categories, so that the first adoption finds
        // nothing to add.
        QVERIFY(pPerson->setCategories(pOther->getCategoriesAsStringList(true), true));
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabCategories>();
        // Kept in a variable because the dialog is answered the same way twice.
        auto answer = [pOther](DlgInheritTags* pDialog) {
            QListWidget* pList = pDialog->getList();
            for (int i = 0; i < pList->count(); ++i)
                pList->item(i)->setSelected(PropertyTab::getEntryItem(pList->item(i)) == pOther);
            pDialog->getOKButton()->click();
        };
        ModalDriver aDriver;
        aDriver.queue(answer);
        pPage->getInheritButton()->click();
        QCOMPARE(aDriver.titlesOf<DlgInheritTags>(), QStringList(QStringLiteral("Adopt Categories")));
        // All there already: no Apply.
        QVERIFY(!SharedPages::applyShown(f));
        const int iBefore = pPage->getList()->count();

        // Removing a single category leaves exactly one for the second adoption to bring back, so
        // the count must return to iBefore.
        pPage->getList()->item(0)->setSelected(true);
        pPage->getRemoveButton()->click();
        QVERIFY(SharedPages::applyShown(f));
        // Applying settles the removal. The change shown after the next adoption can then come
        // only from the adoption.
        QVERIFY(SharedPages::applyAll(f));
        aDriver.queue(answer);
        pPage->getInheritButton()->click();
        QVERIFY(SharedPages::applyShown(f));
        QCOMPARE(pPage->getList()->count(), iBefore);
    }

    void adoptDialogOpensWithPersons()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // Without a stored size the first dialog opens with its default one, which is checked
        // below.
        QSettings().remove(DlgInheritTags::sizeKey());
        {
            // The block destroys the dialog before the stored size is read, so a size saved only
            // on destruction is already there.
            DlgInheritTags aDialog(nullptr, f.pOrgaDB, TM_CATEGORIES);
            QVERIFY(aDialog.getPersonsRadio()->isChecked());
            QCOMPARE(aDialog.getList()->count(), f.pOrgaDB->getPersons().getMembersAsList(false).count());
            QCOMPARE(aDialog.size(), QSize(292, 235));
            aDialog.getMaterialsRadio()->click();
            QCOMPARE(aDialog.getList()->count(), f.pOrgaDB->getMaterials().getMembersAsList(false).count());
            // Changing from persons to materials fills the list anew and leaves nothing selected.
            QVERIFY(!aDialog.getSelectedItem());
            aDialog.resize(400, 300);
        }
        QCOMPARE(QSettings().value(DlgInheritTags::sizeKey()).toSize(), QSize(400, 300));
        DlgInheritTags aAgain(nullptr, f.pOrgaDB, TM_KEYWORDS);
        // The size is shared: a keyword dialog takes over what the category dialog stored.
        QCOMPARE(aAgain.size(), QSize(400, 300));
        QCOMPARE(aAgain.windowTitle(), QStringLiteral("Adopt Keywords"));
        // OK without a selection: accepted, no item.
        ModalDriver aDriver;
        aDriver.queue([](DlgInheritTags* pDialog) { pDialog->getOKButton()->click(); });
        // The 1 is QDialog::Accepted. Acceptance alone therefore does not promise an item, and
        // callers of getSelectedItem must expect null.
        QCOMPARE(aAgain.exec(), 1);
        QVERIFY(!aAgain.getSelectedItem());
    }
};
