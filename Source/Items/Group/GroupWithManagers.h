#pragma once
// Groups with one manager, a person: workgroups and departments. Keeps the
// manager name read at load until the second load pass resolves it, and
// keeps the manager's own lists of managed groups in step. A manager is
// always also a member.

#include "Items/Group/Group.h"

class GroupWithManagers : public Group
{
    Q_OBJECT

public:
    // Group's 24 values followed by the manager name read at load. Only
    // workgroups and departments are accepted.
    GroupWithManagers(const QPixmap& aPhoto, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor,
                      const QString& strPhotoAttachmentName, const QColor& aFontColor, const QString& strName,
                      OrganizationDB* pOrgaDB, const QString& strDescription, const QString& strComments,
                      bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
                      const QStringList& strListStandInGroups, const QString& strURL,
                      const QString& strEMailAddress, const QList<Tag*>& aListKeywords,
                      const QList<Tag*>& aListCategories, int iIcon, const QList<Language*>& aListLanguages,
                      Country* pCountry, const QString& strCompany, const QStringList& strListLocations,
                      const QStringList& strListShortNames, const QStringList& strListTelephoneNumbers,
                      const QString& strManagerName);
    ~GroupWithManagers() override;

    bool hasManager() const override { return pManager != nullptr; }
    Person* getManager() const override { return pManager; }
    bool removeManager(Person* pPerson, bool bUnused) override;

    void setTempManager(const QString& strName) { strTempManager = strName; }
    QString getTempManager() const { return strTempManager; }
    bool setManager(Person* pNewManager, bool bUpdateOldManager, bool bUpdateNewManager);
    bool setManager(const QString& strFullName, bool bUpdateOldManager, bool bUpdateNewManager);
    bool startupSetManager(Item* pItem);
    // The drag pool's first person (its namesake here, for another
    // database's) becomes the manager; false without one.
    bool setManagerFromDragPool(DragPool* pDragPool);
    void managerNameChanged();
    bool extractTempManager(MissingObjectsOnStart* pMissingObjects);
    QString getManagerName() const;
    QString getManagerLogin() const;

protected:
    // Logs and invalidates a kind other than workgroup or department.
    void checkKind();

private:
    void refreshManagerInControl();

    Person* pManager = nullptr; // Not owned.
    QString strTempManager;
};
