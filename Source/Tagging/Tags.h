#pragma once
// One tree of tags of an organisation database: the keywords or the
// categories. It holds the hidden root ("root"); the tags directly below it
// are the groups. It creates tags by path, looks them up, renames, copies,
// moves and deletes sub trees, and lists them.

#include "Tagging/Tag.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class OrganizationDB;
class QListWidget;

enum TAG_TYPE
{
    TAG_TYPE_CATEGORY = 0,
    TAG_TYPE_KEYWORD = 1
};

class Tags : public QObject
{
    Q_OBJECT

public:
    Tags(OrganizationDB* pOrgaDB, bool bUnused, TAG_TYPE eTagType);
    ~Tags() override;

    TAG_TYPE getTagType() const { return eTagType; }
    Tag* getRoot() { return &aRoot; }
    const Tag* getRoot() const { return &aRoot; }

    Tag* createNewTag(const QStringList& strListNewTag, const bool bCreationFlag, const int iNoteID);
    Tag* createNewTag(const QString& strNewTag, const bool bCreationFlag, const int iNoteID);
    QList<Tag*> createUnknownTags(const QStringList& strListNewTags, bool bCreationFlag);
    QList<Tag*> getTagsAsList(const QStringList& strListTagPaths, bool bCreate, bool bCreationFlag);
    Tag* getTag(const QString& strTagPath, bool bCreate);
    Tag* getTag(const QStringList& strListTagPath, bool bCreate);

    bool renameTag(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    Tag* copyTagTree(Tag* pTagSource, Tag* pNewParentTag, bool bWithItems);
    bool moveTagTree(Tag* pTagSource, Tag* pNewParentTag);
    bool deleteTagTree(Tag* pTag, const QString& strTagTree, bool bKeepForDeletion, bool bRemoveItemReferences);
    bool clear(bool bKeepForDeletion, bool bRemoveItemReferences);

    QStringList getTagsAsStringList(bool bUnused1 = false, bool bUnused2 = false) const;
    QList<Tag*> getTopLevelTagsAsList(bool bAll, bool bRecursive) const;
    bool addTags(QListWidget* pListBox, bool bUnused1 = false, bool bUnused2 = false) const;
    bool addDirtyTags(QListWidget* pListBox, bool bUnused1 = false, bool bUnused2 = false) const;
    Tag* getARandomTag();

private:
    // setDirty on the root, unless the database is loading keywords.
    void markTreeChanged();
    QChar getDelimiter() const;
    // Whether pTagSource (or a copy of it) may be placed below pNewParentTag:
    // not the root, not below itself, and no other sub tag of that name there
    // already (names are unique under one parent, case ignored).
    bool canPlaceBelow(const Tag* pTagSource, const Tag* pNewParentTag, bool bCopy) const;

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    TAG_TYPE eTagType = TAG_TYPE_CATEGORY;
    Tag aRoot;
    QList<Tag*> aListRandomPick; // Not owned.
};
