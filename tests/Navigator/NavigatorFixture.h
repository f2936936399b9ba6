#pragma once
// The document window's navigator of a fresh database, with helpers that
// find nodes by label, load the tree and build roles and departments.

#include "../ExplorerMDI/WindowFixture.h"

#include "Items/Group/Role.h"
#include "Navigator/Navigator.h"
#include "Navigator/NavigatorTreeItem.h"
#include "Navigator/NavigatorTreeModel.h"

#include <QTreeView>

class NavigatorFixture : public WindowFixture
{
public:
    NavigatorFixture() { database(); }

    Navigator* navigator() { return explorer()->getNavigator(); }
    NavigatorTreeModel* model() { return navigator()->getModel(); }
    QTreeView* tree() { return navigator()->getTreeView(); }
    NavigatorTreeItem* databaseNode() { return model()->getRootItem()->child(0); }

    // The child of the node whose label without count is the text; loads
    // the node's children first.
    NavigatorTreeItem* child(NavigatorTreeItem* pNode, const QString& strLabel)
    {
        fetch(pNode);
        for (int i = 0; i < pNode->childCount(); ++i)
            if (pNode->child(i)->getLabel(false) == strLabel)
                return pNode->child(i);
        return nullptr;
    }
    NavigatorTreeItem* header(const QString& strLabel) { return child(databaseNode(), strLabel); }
    // Loads the node through the model, as the view does.
    void fetch(NavigatorTreeItem* pNode)
    {
        const QModelIndex aIndex = model()->createIndex(pNode);
        if (aIndex.isValid() && model()->canFetchMore(aIndex))
            model()->fetchMore(aIndex);
    }
    // Loads every node of the tree.
    void fetchAll(NavigatorTreeItem* pNode = nullptr)
    {
        if (!pNode)
            pNode = model()->getRootItem();
        fetch(pNode);
        for (int i = 0; i < pNode->childCount(); ++i)
            fetchAll(pNode->child(i));
    }
    static QStringList labels(NavigatorTreeItem* pNode, bool bWithCount = false)
    {
        QStringList strList;
        for (int i = 0; pNode && i < pNode->childCount(); ++i)
            strList << pNode->child(i)->getLabel(bWithCount);
        return strList;
    }
    QModelIndex indexOf(NavigatorTreeItem* pNode) { return model()->createIndex(pNode); }
    void expand(NavigatorTreeItem* pNode) { tree()->expand(indexOf(pNode)); }
    bool isExpanded(NavigatorTreeItem* pNode) { return pNode && tree()->isExpanded(indexOf(pNode)); }

    Role* role(const QString& strName, const QString& strParameter)
    {
        Role* pRole = new Role(database(), strName, strParameter);
        pRole->resetDirty();
        database()->insertRoleSorted(pRole, false, false);
        return pRole;
    }
    Department* subDepartment(Department* pParent, const QString& strName)
    {
        Department* pSub = department(strName);
        pParent->addSubDepartment(pSub, true);
        return pSub;
    }
};
