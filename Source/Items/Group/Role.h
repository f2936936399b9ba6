#pragma once
// A role that persons hold (item kind 5): a group whose members are its
// holders, with an optional parameter that qualifies it (a project lead for
// one city). Name and parameter joined by the database's role path
// delimiter are the role's path and sort key; a role without parameter is
// the parent of the roles of the same name that have one. Role.cpp holds the
// object, names and paths; RoleSaving.cpp writes it into its record.

#include "Items/Group/Group.h"

class DBDatabase;
class DBTable;
class DragPool;

class Role : public Group
{
    Q_OBJECT

public:
    // The constructor of the loader and of the create operations: the holder
    // names are kept as the member names read at load for the second pass.
    Role(OrganizationDB* pOrgaDB, const QString& strName, const QString& strParameter,
         const QString& strDescription, const QString& strComments, bool bCommentsRichText,
         bool bStandInsEnabled, const QStringList& strListStandIns, const QStringList& strListStandInGroups,
         const QStringList& strListHolderNames, const QColor& aBkdColor, const QColor& aFontColor,
         const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QList<Tag*>& aListKeywords,
         const QList<Tag*>& aListCategories, int iIcon);
    // Copies and the missing-objects handling: the holders given as items go
    // into the member list only; the holders' side is left alone.
    Role(OrganizationDB* pOrgaDB, const QString& strName, const QString& strParameter,
         const QString& strDescription, const QString& strComments, bool bCommentsRichText,
         bool bStandInsEnabled, const QStringList& strListStandIns, const QStringList& strListStandInGroups,
         const ItemArray& aHolders, const QColor& aBkdColor, const QColor& aFontColor, const QPixmap& aPhoto,
         const QString& strPhotoAttachmentName, const QList<Tag*>& aListKeywords,
         const QList<Tag*>& aListCategories, int iIcon);
    // A bare role with name and parameter.
    Role(OrganizationDB* pOrgaDB, const QString& strName, const QString& strParameter);
    ~Role() override;

    // A new role of the given database with this role's values and holders;
    // this role is marked dirty (directly, nobody is told).
    Role* clone(OrganizationDB* pTargetOrgaDB);

    // ---- parameter and path ----
    QString getParameter() const { return strParameter; }
    // The name, followed by the role path delimiter and the parameter when
    // there is one: the role's sort key.
    QString getNameAndParameter() const;
    bool setParameter(const QString& strNewParameter, bool bShowMessage);
    bool carriesThisRolePath(const QString& strRolePath) const;
    QList<Item*> getSubRolesAsList(bool bUnused1, bool bUnused2) const;
    int countSubRoles() const;

    // ---- names ----
    bool setName(const QString& strNewName, bool bShowMessage) override;
    bool isNameAlreadyUsed(const QString& strText, bool bShowMessage) const;
    bool areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strText, bool bShowMessage) const;
    void critisizeThisChar(const QString& strChar, const QString& strText, ITEM_NAME_PARTS eNamePart) const;
    void critisizeThisChar(QChar cChar, const QString& strText, ITEM_NAME_PARTS eNamePart) const;

    // ---- selection, drops and deletion ----
    void setSelected(bool bSelect, bool bUpdateTableRow, bool bExclusive);
    // By the pool's mode: its persons become holders, or its colour,
    // keywords or categories are taken; anything else is refused.
    bool drop(DragPool* pDragPool);
    bool dropPersons(DragPool* pDragPool);
    bool doDelete();
    static bool deleteRoleEverywhere(Role* pRole, OrganizationDB* pOrgaDB);

    // ---- clipboard ----
    void setClpBdHolders(const QStringList& strListHolders) { strListClpBdHolders = strListHolders; }
    QStringList getClpBdHolders() const { return strListClpBdHolders; }

    // ---- photo ----
    static QString computePhotoFileName(const QString& strName, const QString& strParameter);
    QString computePhotoFileName() const override;

    // A role has holders, no manager.
    bool removeManager(Person* pPerson, bool bUpdatePerson) override;
    // Tells the database (not while it loads, never for a clipboard copy),
    // then sets the mark once.
    void setDirty() override;

    // ---- record (RoleSaving.cpp) ----
    bool save(DBDatabase* pDBDatabase, DBTable* pDBTable, const QString& strAuthor, const QString& strSourceDB,
              bool bNewRecord);

private:
    // The sort key after a change of name or parameter: re-files the role.
    void tellSortKeyChanged(const QString& strOldName, const QString& strOldParameter, const QString& strOldKey);

    QString strParameter;
    QStringList strListClpBdHolders;
};
