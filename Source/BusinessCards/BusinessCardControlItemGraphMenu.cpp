// The node card's mouse move, selection, highlights and tagging down its
// sub tree, and its popup menu with the commands.

#include "BusinessCards/BusinessCardControlItemGraph.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgConfirmDeletion.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Item.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

// ---------------------------------------------------------------------------
// Mouse

void BusinessCardControlItemGraph::mouseMoveEvent(QMouseEvent* pEvent)
{
    // A drag with the left button. With Ctrl only this card is moved, otherwise the whole graph is
    // shifted.
    QM_GUARD_BEGIN
    if (!pEvent || !(pEvent->buttons() & Qt::LeftButton) || !pItemGraph)
        return;
    // Returns without updating aPressPoint. When the mouse comes back into the ellipse, the next
    // step covers the whole way since the last handled position.
    if (pItemGraph->isOutsideScreenEllipse(pEvent->pos()))
        return;
    const QPoint aDelta = pEvent->pos() - aPressPoint;
    // The mouse moves in screen pixels, the graph shifts in its own unzoomed units, so the way is
    // divided by the zoom at this place: 10 pixels at a zoom of 0.5 shift the graph by 20. The
    // check below keeps zero out of the division.
    const float z = pItemGraph->getZoomFactorForThisPosition(pEvent->pos(), false);
    if (z <= 0.0f || aDelta.isNull())
        return;
    if (pEvent->modifiers() & Qt::ControlModifier)
        moveBy(aDelta);
    else
        pItemGraph->shiftControls(aDelta.x() / z, aDelta.y() / z, pos(false) + aDelta);
    // The start for the next event, so that each move adds only the step since the last one and
    // not the whole way since the button was pressed.
    aPressPoint = pEvent->pos();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Selection, highlights, tagging

bool BusinessCardControlItemGraph::isSomethingSelected() const
{
    // Ends at the first selected card it finds. Cards in a hidden sub tree are searched too, since
    // bShowSubTree is not asked.
    if (bSelected)
        return true;
    for (const BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub && pSub->isSomethingSelected())
            return true;
    return false;
}

bool BusinessCardControlItemGraph::selectSubBusinessCards(bool bSelect)
{
    QM_GUARD_BEGIN
    setSelected(bSelect);
    bool bResult = true;
    // The call stands before "&& bResult" on purpose: the other way round, the first false would
    // keep the remaining sub cards from being visited. The other walks down the tree that collect
    // a result use the same order.
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            bResult = pSub->selectSubBusinessCards(bSelect) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

void BusinessCardControlItemGraph::setItemDisplayState(ITEM_DISPLAY_STATE eState, bool bSubCards, bool bRepaint)
{
    QM_GUARD_BEGIN
    BusinessCardControl::setItemDisplayState(eState);
    // With bSubCards the state goes down to the last level, as true is passed on; without it only
    // this card changes.
    if (bSubCards)
        for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
            if (pSub)
                pSub->setItemDisplayState(eState, true, bRepaint);
    if (bRepaint)
        update();
    QM_GUARD_END_VOID
}

// Each card of this sub tree becomes either highlighted or faded, none keeps its former state. For
// the whole graph it has to be called on the centre card.
void BusinessCardControlItemGraph::highlightCardsShowingSameThing(const BusinessCardControlItemGraph* pCard)
{
    QM_GUARD_BEGIN
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            pSub->highlightCardsShowingSameThing(pCard);
    // The base class method sets the state of this card alone. The sub cards have already made
    // their own comparison, and handing this state down would overwrite it.
    BusinessCardControl::setItemDisplayState(showsSameThing(pCard) ? IDS_HIGHLIGHTED : IDS_FADED);
    update();
    QM_GUARD_END_VOID
}

// Compares each card of the sub tree with pHighlightItems and then highlights or fades it. Both
// pointers are checked before anything is changed, so a false from this card itself means that its
// state is as before.
bool BusinessCardControlItemGraph::refreshSubBusinessCardHighlights(HighlightItems* pHighlightItems)
{
    QM_GUARD_BEGIN
    if (!pItemGraph)
    {
        QM_LOG_NULL(pItemGraph);
        return false;
    }
    if (!pHighlightItems)
    {
        QM_LOG_NULL(pHighlightItems);
        return false;
    }
    // A card showing none of the four kinds stays at false and is faded.
    bool bMatch = false;
    if (pItem)
        bMatch = pHighlightItems->shallThisItemBeHighlighted(pItem);
    else if (pTag)
        bMatch = pHighlightItems->shallThisTagBeHighlighted(pTag);
    else if (pCountry)
        bMatch = pHighlightItems->shallThisCountryBeHighlighted(pCountry);
    else if (pLanguage)
        bMatch = pHighlightItems->shallThisLanguageBeHighlighted(pLanguage);
    BusinessCardControl::setItemDisplayState(bMatch ? IDS_HIGHLIGHTED : IDS_FADED);
    update();
    bool bResult = true;
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            bResult = pSub->refreshSubBusinessCardHighlights(pHighlightItems) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool BusinessCardControlItemGraph::addLanguagesToSelectedBusinessCards(const QList<Language*>& aListLanguages)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // Being selected matters only for this card. The walk goes on below an unselected card,
    // because a selected one may lie deeper.
    if (bSelected)
        bResult = addLanguages(aListLanguages);
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            bResult = pSub->addLanguagesToSelectedBusinessCards(aListLanguages) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Null is refused before the walk starts, so no card is changed in that case.
bool BusinessCardControlItemGraph::addCountryToSelectedBusinessCards(Country* pNewCountry)
{
    QM_GUARD_BEGIN
    if (!pNewCountry)
    {
        QM_WARN_NULL(pCountry);
        return false;
    }
    bool bResult = true;
    if (bSelected)
        bResult = addCountry(pNewCountry);
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            bResult = pSub->addCountryToSelectedBusinessCards(pNewCountry) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// A card that cannot take the categories does not end the walk. The others still get them, and the
// caller learns of the failure from the result.
bool BusinessCardControlItemGraph::addCategoriesToSelectedBusinessCards(const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    if (bSelected)
        bResult = addCategories(aListTags);
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            bResult = pSub->addCategoriesToSelectedBusinessCards(aListTags) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// False does not mean that nothing was changed: if the second of three selected cards fails, the
// first and the third have been given the keywords all the same.
bool BusinessCardControlItemGraph::addKeywordsToSelectedBusinessCards(const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    if (bSelected)
        bResult = addKeywords(aListTags);
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            bResult = pSub->addKeywordsToSelectedBusinessCards(aListTags) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Menu

bool BusinessCardControlItemGraph::canChangeDatabase() const
{
    const OrganizationDB* pOrgaDB = getOrgaDB();
    return pOrgaDB && !pOrgaDB->isReadOnly() && pOrgaDB->isSavingAllowed();
}

// Builds the menu from what the card shows and what its database allows. The graph is the parent
// of the menu, but the caller is expected to delete it after use, as executePopupMenu() does;
// otherwise the menus pile up until the graph goes. Null is returned without a graph.
QMenu* BusinessCardControlItemGraph::createPopupMenu()
{
    QM_GUARD_BEGIN
    if (!pItemGraph)
    {
        QM_LOG_NULL(pItemGraph);
        return nullptr;
    }
    // An effect beyond building the menu: the idle timer of the graph is stopped even if the menu
    // is never shown.
    pItemGraph->getIdleTimer()->stop();
    QMenu* pMenu = new QMenu(pItemGraph);
    // Puts a line before a group only if something stands above it, so the menu never begins with
    // a separator. For a centre tag without sub cards, for example, the first entry is the one
    // that creates a sub tag.
    auto addGroupSeparator = [pMenu]() {
        if (!pMenu->isEmpty())
            pMenu->addSeparator();
    };
    if (pItem)
        pMenu->addAction(tr("&Properties..."), this, &BusinessCardControlItemGraph::showProperties);
    // The centre card is left out because this graph already shows its relations.
    if (!isCentreCard())
        pMenu->addAction(tr("Show Item &Relations"), this, &BusinessCardControlItemGraph::openRelationsGraph);
    if (pItem && isLotusNotesDatabase())
    {
        addGroupSeparator();
        pMenu->addAction(tr("Open This iItem in IBM Notes"), this, &BusinessCardControl::openItemInLotusNotes);
    }
    // Offered only once sub cards are loaded. A card that is not loaded yet has an empty list and
    // gets neither entry.
    if (!aListSubBusinessCards.isEmpty())
    {
        addGroupSeparator();
        if (bShowSubTree)
            pMenu->addAction(tr("Hide Sub Tree"), this, &BusinessCardControlItemGraph::hideSubTree);
        else
            pMenu->addAction(tr("Show Sub Tree"), this, &BusinessCardControlItemGraph::showSubTree);
    }
    // A database that cannot be saved is only looked at.
    const bool bChangeable = canChangeDatabase();
    if (pTag && bChangeable)
    {
        addGroupSeparator();
        pMenu->addAction(pTag->isKeyword() ? tr("&Create Sub Keyword...") : tr("&Create Sub Category..."), this,
                         &BusinessCardControlItemGraph::createSubTag);
    }
    if ((pTag || pItem) && bChangeable)
    {
        addGroupSeparator();
        // The clipboard is asked in two ways: for a tag, whether it fits this menu, and for an
        // item, whether it fits that very item. Without a main window or clipboard the paste entry
        // is missing, while the delete entry still appears.
        MyClipboard* pClipboard = pAppWin ? pAppWin->getMyClipboard() : nullptr;
        const bool bPaste = pClipboard && (pTag ? pClipboard->canSatisfyThis(CF_ITEM_GRAPH_BUSINESS_CARD_MENU)
                                                : pClipboard->canSatisfyThis(pItem));
        if (bPaste)
            pMenu->addAction(tr("Paste"), this, &BusinessCardControlItemGraph::editPaste);
        pMenu->addAction(tr("&Delete..."), this, &BusinessCardControlItemGraph::actionDelete);
    }
    return pMenu;
    QM_GUARD_END(nullptr)
}

void BusinessCardControlItemGraph::executePopupMenu(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    if (!pItemGraph)
    {
        QM_LOG_NULL(pItemGraph);
        return;
    }
    // The menu is a child of the graph. If a command deletes the graph, the menu goes with it and
    // the QPointer becomes null, so the delete at the end does nothing instead of freeing the menu
    // twice.
    QPointer<QMenu> pMenu(createPopupMenu());
    if (!pMenu)
        return;
    // A command may reload the graph, which deletes this card: after exec
    // only the menu is touched.
    if (!pMenu->isEmpty())
        pMenu->exec(pItemGraph->mapToGlobal(aPoint));
    delete pMenu.data();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Commands

void BusinessCardControlItemGraph::openRelationsGraph()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return;
    }
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_LOG_NULL(pExplorerMDI);
        return;
    }
    // Only one of the four pointers is followed, in this order. The kind of window depends on it,
    // and for tags also on whether the tag is a keyword or a category.
    if (pItem)
        pExplorerMDI->showThis(pItem, EWT_ITEM_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    else if (pTag)
        pExplorerMDI->showThis(pTag, pTag->isKeyword() ? EWT_KEYWORD_GRAPH : EWT_CATEGORY_GRAPH, true, true,
                               HGT_RECENTLY_VIEWED_ITEMS, true);
    else if (pCountry)
        pExplorerMDI->showThis(pCountry, EWT_COUNTRY_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    else if (pLanguage)
        pExplorerMDI->showThis(pLanguage, EWT_LANGUAGE_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    else
        QM_LOG_ERROR("Unhandled business card type");
    QM_GUARD_END_VOID
}

// The sub cards stay loaded and keep their places, so a repaint is enough. While the flag is off,
// lazyLoadSubBusinessCards() returns at once for this card and loads nothing below it.
void BusinessCardControlItemGraph::hideSubTree()
{
    if (!bShowSubTree)
        return;
    bShowSubTree = false;
    if (pItemGraph)
        pItemGraph->update();
}

void BusinessCardControlItemGraph::showSubTree()
{
    if (bShowSubTree)
        return;
    // Set before arrange() is called, so that the new layout already finds the sub tree switched
    // on. Unlike hiding, showing needs a layout and not just a repaint.
    bShowSubTree = true;
    if (pItemGraph)
        pItemGraph->arrange();
}

void BusinessCardControlItemGraph::showProperties()
{
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (!pPropertyBox)
    {
        QM_WARN_NULL(pPropertyBox);
        return;
    }
    pPropertyBox->show();
    pPropertyBox->raise();
    // Only an item is handed to the box. For a tag, country or language the box is brought to the
    // front with its content left as it was; the warning is for a card that shows none of these.
    if (pItem)
        pPropertyBox->setMode(pItem, pItemGraph, nullptr, nullptr, nullptr, true, false, 0);
    else if (!pTag && !pCountry && !pLanguage)
        QM_LOG_WARN("Unhandled object type");
    QM_GUARD_END_VOID
}

void BusinessCardControlItemGraph::createSubTag()
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_NULL(pTag);
        return;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return;
    }
    const bool bKeyword = pTag->isKeyword();
    bool bOk = false;
    const QString strName =
        Prompter::getText(pAppWin, bKeyword ? tr("Create New Sub Keyword") : tr("Create New Sub Category"),
                          bKeyword ? tr("Please enter the keyword's name:") : tr("Please enter the sub category's name:"),
                          QLineEdit::Normal, QString(), &bOk);
    // Cancelling the prompt or leaving the name empty ends the command with the database
    // unchanged.
    if (!bOk || strName.isEmpty())
        return;
    // The new tag is given by its full path: below a tag with the path A, B the name C becomes A,
    // B, C. The database creates the tag from that, and nothing is added to this card directly.
    QStringList strListPath = pTag->getTagPath();
    strListPath.append(strName);
    if (bKeyword)
        pOrgaDB->addKeyword(strListPath, true, -1);
    else
        pOrgaDB->addCategory(strListPath, true, -1);
    QM_GUARD_END_VOID
}

void BusinessCardControlItemGraph::actionDelete()
{
    QM_GUARD_BEGIN
    if (!pItem && !pTag)
    {
        QM_LOG_WARN("No item or tag to delete");
        return;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return;
    }
    QString strText;
    if (pItem)
        strText = tr("Please confirm to delete this item:\n'%1'.").arg(pItem->getDisplayName());
    else if (pTag->isKeyword())
        strText = tr("Please confirm to delete this keyword:\n'%1'.").arg(pTag->getName());
    else
        strText = tr("Please confirm to delete this category:\n'%1'.").arg(pTag->getName());
    // The deletion reloads the graph, which deletes this card.
    Item* pDeleteItem = pItem;
    // The tag may disappear while the dialog is open. The QPointer is null then, both tag branches
    // below are skipped and nothing is deleted.
    QPointer<Tag> pDeleteTag(pTag);
    DlgConfirmDeletion aDialog(pAppWin, QString(), strText);
    if (aDialog.exec() != QDialog::Accepted)
        return;
    // From here on only local variables are used, pOrgaDB included, and no member of this card is
    // read after the dialog.
    if (pDeleteItem)
        pOrgaDB->deleteItem(pDeleteItem);
    else if (pDeleteTag && pDeleteTag->isKeyword())
        pOrgaDB->deleteKeyword(pDeleteTag, QString(), true);
    else if (pDeleteTag)
        pOrgaDB->deleteCategory(pDeleteTag, QString(), true);
    QM_GUARD_END_VOID
}

bool BusinessCardControlItemGraph::editPaste()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("getOrgaDB() is NULL");
        return false;
    }
    // The result of the database is returned directly and the card is not used after the paste. A
    // country or language card has nothing to paste on and gets false.
    if (pItem)
        return pOrgaDB->pasteOnItem(pItem);
    if (pTag)
        return pOrgaDB->pasteOnTag(pTag);
    return false;
    QM_GUARD_END(false)
}
