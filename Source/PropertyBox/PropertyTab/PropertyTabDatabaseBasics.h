#pragma once
// The read-only "Basics" page of a database: title, server, path, replica
// ID, kind, size, last modification, version and language. It opens the
// database a second time to read what the organisation database does not
// keep (size, percentage used, last modification).

#include "PropertyBox/PropertyTab/PropertyTab.h"

class OrganizationDB;
class QLabel;

class PropertyTabDatabaseBasics : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabDatabaseBasics(PropertyBox* pPropertyBox, OrganizationDB* pOrgaDB);
    ~PropertyTabDatabaseBasics() override = default;

    bool apply() override { return true; }
    void setOrgaDB(OrganizationDB* pOrgaDB);

    // The value of a row, by its caption ("Title:", "Size:", ...); null for another text.
    QLabel* getValueLabel(const QString& strCaption) const;
    QLabel* getCaptionLabel(const QString& strCaption) const;

private:
    QLabel* addRow(const QString& strCaption, const QRect& aCaption, const QRect& aValue, bool bWrapCaption,
                   bool bWrapValue);

    QList<QLabel*> listCaptions;
    QList<QLabel*> listValues;
    QLabel* pTitle = nullptr;
    QLabel* pServer = nullptr;
    QLabel* pPath = nullptr;
    QLabel* pReplicaID = nullptr;
    QLabel* pType = nullptr;
    QLabel* pSize = nullptr;
    QLabel* pLastModified = nullptr;
    QLabel* pVersion = nullptr;
    QLabel* pLanguage = nullptr;
};
