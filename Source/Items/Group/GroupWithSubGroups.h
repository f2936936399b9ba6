#pragma once
// Groups with a tree of sub-groups: workgroups and departments. Adds the
// list of the direct sub-groups and the member count over a sub-tree.
// Workgroup hierarchies may hold cycles (a workgroup may have several
// parents), so every walk over the tree remembers the groups it has met.

#include "Items/Group/GroupWithManagers.h"

class GroupWithSubGroups : public GroupWithManagers
{
    Q_OBJECT

public:
    // The 25 values of GroupWithManagers.
    GroupWithSubGroups(const QPixmap& aPhoto, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor,
                       const QString& strPhotoAttachmentName, const QColor& aFontColor, const QString& strName,
                       OrganizationDB* pOrgaDB, const QString& strDescription, const QString& strComments,
                       bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
                       const QStringList& strListStandInGroups, const QString& strURL,
                       const QString& strEMailAddress, const QList<Tag*>& aListKeywords,
                       const QList<Tag*>& aListCategories, int iIcon, const QList<Language*>& aListLanguages,
                       Country* pCountry, const QString& strCompany, const QStringList& strListLocations,
                       const QStringList& strListShortNames, const QStringList& strListTelephoneNumbers,
                       const QString& strManagerName);
    // An empty group with only a name, kind, colours and database.
    GroupWithSubGroups(const QString& strName, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor,
                       const QColor& aFontColor, OrganizationDB* pOrgaDB);
    ~GroupWithSubGroups() override;

    // The direct sub-groups (workgroups: with bRecursive the whole sub-tree
    // as the workgroup collection lists it).
    QList<Item*> getSubGroupsAsList(bool bRecursive) const;
    // The members of this group; with bRecursive plus those of every group
    // of the sub-tree, each group counted once even where the tree has
    // cycles or shared sub-groups.
    int countMembers(bool bRecursive) const;

protected:
    // The kinds supply their direct sub-groups: a department its ordered
    // sub-departments, a workgroup the workgroups that name it as parent.
    // Without an override the group has none.
    virtual QList<Item*> getDirectSubGroups() const;
    virtual QList<Item*> getSubGroupTree() const;
};
