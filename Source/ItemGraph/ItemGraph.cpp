#include "ItemGraph/ItemGraph.h"

#include "Items/Item.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QClipboard>
#include <QPixmap>
#include <QSettings>

ItemGraph::ItemGraph(QWidget* pParent, ExplorerMDI*) : QWidget(pParent)
{
    QM_GUARD_BEGIN
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    QSettings aSettings;
    aSettings.beginGroup(QStringLiteral("ItemGraph"));
    bShowKeywords = aSettings.value(QStringLiteral("ShowKeywords"), true).toBool();
    bShowCategories = aSettings.value(QStringLiteral("ShowCategories"), true).toBool();
    QM_GUARD_END_VOID
}

void ItemGraph::clearCentre()
{
    pItem = nullptr;
    pTag = nullptr;
    pCountry = nullptr;
    pLanguage = nullptr;
}

bool ItemGraph::setItem(Item* pNewItem)
{
    clearCentre();
    pItem = pNewItem;
    return refresh();
}

bool ItemGraph::setTag(Tag* pNewTag)
{
    clearCentre();
    pTag = pNewTag;
    return refresh();
}

bool ItemGraph::setCountry(Country* pNewCountry)
{
    clearCentre();
    pCountry = pNewCountry;
    return refresh();
}

bool ItemGraph::setLanguage(Language* pNewLanguage)
{
    clearCentre();
    pLanguage = pNewLanguage;
    return refresh();
}

Item* ItemGraph::getCurrentItem() const
{
    return pItem.data();
}

Tag* ItemGraph::getCurrentTag() const
{
    return pTag.data();
}

bool ItemGraph::refresh()
{
    ++iRefreshCount;
    update();
    return true;
}

bool ItemGraph::copyAsPicture()
{
    QM_GUARD_BEGIN
    QApplication::clipboard()->setPixmap(grab());
    return true;
    QM_GUARD_END(false)
}

bool ItemGraph::exportToPictureFile(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
    {
        QM_LOG_EMPTY(strFileName);
        return false;
    }
    return grab().save(strFileName);
    QM_GUARD_END(false)
}

bool ItemGraph::isCutPossible() const
{
    return false;
}

bool ItemGraph::isCopyPossible() const
{
    return false;
}

bool ItemGraph::isDeletePossible() const
{
    return false;
}

bool ItemGraph::resetHighlights()
{
    return true;
}

bool ItemGraph::itemsHaveBeenTagged(const QList<Item*>&, const QList<Tag*>&)
{
    return refresh();
}

bool ItemGraph::keywordRenamed(Tag*, const QString&, const QString&)
{
    update();
    return true;
}

bool ItemGraph::categoryRenamed(Tag*, const QString&, const QString&)
{
    update();
    return true;
}

// Until the cards come, the only tag the graph shows is its centre.
bool ItemGraph::showsThisKeyword(Tag* pOtherTag, const QString&) const
{
    return pOtherTag && pTag.data() == pOtherTag && pOtherTag->isKeyword();
}

bool ItemGraph::showsThisCategory(Tag* pOtherTag, const QString&) const
{
    return pOtherTag && pTag.data() == pOtherTag && !pOtherTag->isKeyword();
}

bool ItemGraph::showsAKeyword() const
{
    return pTag && pTag->isKeyword();
}

bool ItemGraph::showsACategory() const
{
    return pTag && !pTag->isKeyword();
}
