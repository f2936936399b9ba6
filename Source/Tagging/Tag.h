#pragma once
// One node of a keyword tree or a category tree of an organisation
// database. The tags directly below a tree's hidden root ("root") are the
// groups; below them the keywords or categories proper, to any depth. A tag
// owns its sub tags and lists the items tagged with it (not owned); the
// items list their tags in turn, and the operations keep both sides in step.
// A tag is addressed by its path: the names from the group down, joined with
// the database's tag path delimiter.

#include "DirtyMarker/DirtyMarker.h"
#include "Tagging/TaggedItems.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Item;
class OrganizationDB;
class QListWidget;
class Tags;

class Tag : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    Tag(const QString& strName, Tags* pTags, Tag* pParentTag, bool bCreationFlag, OrganizationDB* pOrgaDB,
        bool bHidden);
    // Destroys the sub tree. The items that still carry a destroyed tag take
    // it out of their lists (nothing is marked), so no item is left with a
    // pointer to it; only when the whole application closes is that skipped.
    ~Tag() override;

    bool isValid() const;
    bool setName(const QString& strNewName);
    QString getName() const { return strName; }
    QString getSavedName() const { return strSavedName; }
    bool isRoot() const { return bRoot; }
    bool isHidden() const { return bHidden; }
    bool getCreationFlag() const { return bCreationFlag; }
    // Whether the tag may be edited; the database sets it on the roots of the
    // trees whose tags the user may change.
    void setCreationFlag(bool bNewCreationFlag) { bCreationFlag = bNewCreationFlag; }
    Tags* getTags() const { return pTags; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    int getNoteID() const { return iNoteID; }
    void setNoteID(int iNewNoteID) { iNoteID = iNewNoteID; }
    bool isKeyword() const;

    // Tree navigation.
    Tag* getParentTag() const;
    // The raw parent pointer (the root for a group).
    Tag* getParentPointer() const { return pParentTag; }
    Tag* getGroupTag();
    bool belongsToThisTagTree(const Tag* pTreeTag) const;
    QStringList getTagPath() const;
    QString getTagPathAsString() const;
    QStringList getSubTagNames(bool bUnused = false) const;
    QList<Tag*> getSubTagsAsList(bool bAll, bool bRecursive) const;
    QStringList getSubTagsAsStringList(const QString& strPath, bool bAll, bool bRecursive, bool bRelative) const;
    Tag* getDirectSubTag(const QString& strSubTagName) const;
    Tag* getTag(const QStringList& strListTagPath, bool bCreate, int iLevel);
    // Whether this tag is pTag or lies below it.
    bool isSameOrBelow(const Tag* pTag) const;

    // Building the tree.
    bool addSubTag(Tag* pNewTag);
    bool addSubTag(const QStringList& strListSubTagPath, Tag* pTag, int iLevel);
    Tag* createSubTag(const QStringList& strListTagPath, bool bNewCreationFlag, int iNewNoteID, int iLevel);
    Tag* createSubTag(const QString& strTagPath, bool bNewCreationFlag, int iNewNoteID);
    bool setParentTag(Tag* pNewParentTag);
    bool removeSubTag(Tag* pSubTag);
    bool removeFromParentList();
    Tag* clone(bool bWithItems);
    bool copySubTagsTo(Tag* pTarget, bool bWithItems);
    bool deleteSubTags(bool bKeepForDeletion, bool bRemoveItemReferences);

    // Tagged items.
    bool addItemReference(Item* pItem, bool bUnused = false);
    bool removeItemReference(Item* pItem, bool bUnused = false);
    bool addTaggedItems(const QList<Item*>& listItems, bool bTellItems);
    bool removeItemReferences(bool bUnused = false);
    // removeItemReferences on this tag and every tag below it.
    bool removeItemReferencesRecursively();
    QList<Item*> getTaggedItemsAsList(bool bUnused = false) const;
    QList<Item*> getTaggedItemsAsList(int iType, const Item* pExcept, bool bAllowDuplicates) const;
    bool areThereTaggedItems(bool bUnused = false) const;

    // Counting.
    int countTaggedItems(bool bRecursive) const;
    int countAllSubTags() const;
    bool countNewAndDirtyTags(int* piNew, int* piDirty) const;

    // List widgets.
    bool fillListBox(QListWidget* pBox, const QString& strPath, bool bRecursive, bool bAll) const;
    bool addDirtyTags(QListWidget* pBox, const QString& strPath, bool bRecursive, bool bAll) const;

    // Modification marks.
    bool isDirty() const override;
    void setDirty() override;
    void resetDirty() override;
    bool isNew() const override;
    void resetNew() override;

    QChar getDelimiter() const;

private:
    bool isOrgaDBLoadingOrClosing() const;
    bool isOrgaDBLoadingKeywords() const;
    bool isOrgaDBClosing() const;
    bool fillList(QListWidget* pBox, const QString& strPath, bool bRecursive, bool bAll, bool bDirtyOnly) const;

    QString strName;
    QString strSavedName;
    QString strSecondText;
    QList<Tag*> aListSubTags; // Owned.
    Tag* pParentTag = nullptr; // Not owned.
    bool bCreationFlag = false;
    Tags* pTags = nullptr; // Not owned.
    TaggedItems aTaggedItems; // Not owned.
    bool bHidden = false;
    bool bRoot = false;
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    int iNoteID = -1;
};
