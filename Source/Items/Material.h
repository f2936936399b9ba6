#pragma once
// A material resource (item kind 2): a room, a piece of equipment, an online
// meeting service, anything that belongs to departments and workgroups
// without being a person. Servers derive from it and share its kind.
//
// The material belongs to its OrganizationDB; its type code gets its label
// from the database's type map (mapping file "ResourceTypes" or the four
// built-in labels). While the database loads, setters store values without
// marking anything modified.

#include "Items/Item.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class Tag;

class Material : public Item
{
    Q_OBJECT

public:
    // A new material of that name (light grey, no photo, icon -1, type 0).
    Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames = QStringList());
    // Every value: the loader, new materials, pasted copies and the servers.
    Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames,
             const QString& strDescription, const QString& strComments, bool bCommentsRichText,
             const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QColor& aBkdColor,
             const QString& strURL, const QString& strEMailAddress, double fCapacity, int iType,
             const QStringList& strListTelephoneNumbers, const QStringList& strListLocations,
             const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon);
    ~Material() override;

    // The type code servers are built with; it has no label.
    static constexpr int iServerTypeCode = 99;

    // ---- record ----
    QString getMaterialID() const { return strMaterialID; }
    double getCapacity() const { return fCapacity; }
    int getType() const { return iType; }
    bool setMaterialID(const QString& strNewMaterialID);
    bool setCapacity(double fNewCapacity);
    bool setType(int iNewType);
    bool setType(const QString& strLabel);
    QString getTypeDisplayString() const;

    void setSelected(bool bSelect, bool bSelectInTable, bool bExclusive);
    bool setNewPhoto(const QPixmap& aNewPhoto) override;
    void invalidatePersonControls();
    QString computePhotoFileName() const override;
    // "Material." and the text: the photo file name of a material, also
    // where the loaders look for a stored picture. Characters that would
    // leave the picture directory or break a file name are replaced.
    static QString prefixedName(const QString& strText);
    virtual bool isServer() const { return false; }

    bool isDirty() const override;
    void setDirty() override;
    void resetDirty() override;

    // ---- names and character rules ----
    bool setName(const QString& strNewName, bool bShowCharacterMessages) override;
    bool isNameAlreadyUsed(const QString& strNewName, bool bUnused = true) const;
    bool areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strText, bool bShowMessage) const;
    void critisizeThisChar(QChar cChar, const QString& strText, const QString& strForbiddenList,
                           ITEM_NAME_PARTS eNamePart) const;
    void critisizeThisChar(const QString& strCharText, const QString& strText, const QString& strForbiddenList,
                           ITEM_NAME_PARTS eNamePart) const;
    // A unique short name made from the name; stored as the only short name.
    QStringList computeShortNames();
    void updateNameInDepartmentsWorkgroups(const QString& strOldName);

    // The fixed texts of the forbidden characters that the messages show.
    static QString getForbiddenShortNameCharsText();
    static QString getForbiddenNameCharsText();

private:
    // The setters' common end: mark modified unless the database loads.
    void valueChanged();

    QString strMaterialID;
    QStringList strListClpBdDepartments;
    QStringList strListClpBdWorkgroups;
    double fCapacity = 0.0;
    int iType = 0;
};
