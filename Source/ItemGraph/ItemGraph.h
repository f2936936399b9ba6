#pragma once
// The relation graph: the items related to one item, tag, country or
// language. So far the window with its centre and the operations the
// document window calls; the cards on their ellipses follow.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class Country;
class ExplorerMDI;
class Item;
class Language;
class Tag;

class ItemGraph : public QWidget
{
    Q_OBJECT

public:
    ItemGraph(QWidget* pParent, ExplorerMDI* pExplorerMDI);
    ~ItemGraph() override = default;

    // The centre, one at a time; each loads the graph around it.
    bool setItem(Item* pItem);
    bool setTag(Tag* pTag);
    bool setCountry(Country* pCountry);
    bool setLanguage(Language* pLanguage);
    Item* getCurrentItem() const;
    Tag* getCurrentTag() const;
    Country* getCurrentCountry() const { return pCountry; }
    Language* getCurrentLanguage() const { return pLanguage; }
    // Reloads the graph around its centre.
    bool refresh();

    // The show flags "ShowKeywords" and "ShowCategories" of the settings
    // group "ItemGraph", read when the graph is created.
    bool isShowKeywords() const { return bShowKeywords; }
    bool isShowCategories() const { return bShowCategories; }

    bool copyAsPicture();
    bool exportToPictureFile(const QString& strFileName);
    bool isCutPossible() const;
    bool isCopyPossible() const;
    bool isDeletePossible() const;
    bool resetHighlights();
    bool itemsHaveBeenTagged(const QList<Item*>& aListItems, const QList<Tag*>& aListTags);
    bool keywordRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    bool categoryRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    // Whether a card shows the keyword (category), or any keyword (category).
    bool showsThisKeyword(Tag* pTag, const QString& strPath) const;
    bool showsThisCategory(Tag* pTag, const QString& strPath) const;
    bool showsAKeyword() const;
    bool showsACategory() const;

    int getRefreshCount() const { return iRefreshCount; }

private:
    void clearCentre();

    QPointer<Item> pItem;
    QPointer<Tag> pTag;
    Country* pCountry = nullptr;   // Not owned: the main window's registry.
    Language* pLanguage = nullptr; // Not owned: the main window's registry.
    bool bShowKeywords = true;
    bool bShowCategories = true;
    int iRefreshCount = 0;
};
