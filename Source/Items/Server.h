#pragma once
// A server: a material resource of type code 99 that lives among the
// material resources of its database and is stored in their table as a
// record of its own kind. Servers exist only in databases with a mapping
// file (only there is a server catalogue).

#include "Items/Material.h"

class Server : public Material
{
    Q_OBJECT

public:
    Server(OrganizationDB* pOrgaDB, const QString& strName, int iIcon);
    Server(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames,
           const QString& strDescription, const QString& strComments, bool bCommentsRichText, const QPixmap& aPhoto,
           const QString& strPhotoAttachmentName, const QColor& aBkdColor, const QString& strURL,
           const QStringList& strListTelephoneNumbers, const QStringList& strListLocations,
           const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon);
    ~Server() override;

    bool save(DBDatabase* pDBDatabase, DBTable* pDBTable, const QString& strAuthor,
              const QString& strSourceDatabases, bool bSaveAs) override;
    bool isServer() const override { return true; }
};
