#pragma once
// A person of the organisation (item kind 1): the name parts, the full
// names (the first one is the name the person is known by) and the personal
// attributes. So far only what the item base needs of a person is here;
// memberships, cost rates, loading and saving follow.

#include "Items/Item.h"

class Department;

enum ENUM_SEX : int
{
    SEX_NOT_SPECIFIED = 0,
    SEX_MALE = 1,
    SEX_FEMALE = 2,
    SEX_NOT_APPLICABLE = 9
};

class Person : public Item
{
    Q_OBJECT

public:
    // A new person. The department arguments are not taken up yet.
    Person(OrganizationDB* pOrgaDB, const QString& strFirstName, const QString& strMiddleInitials,
           const QString& strLastName, const QStringList& strListFullNames, Department* pDepartment,
           Department* pManagedDepartment, bool bUnused, bool bStandInsEnabled, int iIcon);
    ~Person() override = default;

    bool isValid() const override;
    void setDirty() override;
    void setDirty(bool bEvenWhileLoading);

    QString getFirstName() const { return strFirstName; }
    QString getMiddleInitials() const { return strMiddleInitials; }
    QString getLastName() const { return strLastName; }
    QStringList getFullNames() const { return strListFullNames; }
    QString getFirstFullName() const;
    bool hasThisFullName(const QString& strFullName) const;
    QString getNameWithLastNameFirst() const;
    QString getDisplayName() const;
    QString getSalutation() const { return strSalutation; }
    ENUM_SEX getSex() const { return eSex; }
    int getStatus() const { return eStatus; }
    QString getStatus4Display() const;
    QString getEmployeeID() const { return strEmployeeID; }

    // A stored code ("1" female, "2" male, "9", "0", "-") or a typed word
    // ("female", "male", or their translations, any case) as ENUM_SEX;
    // anything else is logged and gives SEX_NOT_SPECIFIED.
    static ENUM_SEX getSexFromString(const QString& strSex);

    bool areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strName, bool bShowMessages) const;
    bool areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QStringList& strListNames, bool bShowMessages) const;
    void critisizeThisChar(const QString& strChar, const QString& strForbidden, const QString& strName,
                           ITEM_NAME_PARTS eNamePart) const;
    void critisizeThisChar(QChar cChar, const QString& strForbidden, const QString& strName,
                           ITEM_NAME_PARTS eNamePart) const;

    // Repaints the business cards that show the person (none without graphs).
    bool updateBusinessCards();

private:
    QString strFirstName;
    QString strMiddleInitials;
    QString strLastName;
    QStringList strListFullNames;
    QString strSalutation;
    ENUM_SEX eSex = SEX_NOT_SPECIFIED;
    int eStatus = -1;
    QString strTitle;
    QString strEmployeeID;
};
