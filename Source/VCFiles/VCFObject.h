#pragma once
// One parsed vCard: the lines of one card (without BEGIN:VCARD and
// END:VCARD) are read at construction into the values from which the import
// builds a person, material resource, workgroup or department. The reader is
// tolerant: what it does not know is logged and passed over; a card fails
// only when an inline picture cannot be read or a parse step throws.
// The object owns its address, telephone and e-mail records. Cutting a file
// into cards and fetching a picture URL belong to the import.

#include "Items/Item.h"
#include "Items/Person.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <functional>

class VCFAddress;
class VCFTelephone;
class VCFEMailAddress;

class VCFObject : public QObject
{
    Q_OBJECT

public:
    explicit VCFObject(const QStringList& strListLines, QObject* pParent = nullptr);
    ~VCFObject() override;

    // Unfolds the lines and dispatches every property; the valid flag.
    bool loadValues(const QStringList& strListLines);
    // One unfolded line into name, parameters and values (decoded, trimmed).
    // False when the name is empty.
    bool splitVCFLine(const QString& strLine, QString* pStrName, QStringList* pStrListParameters,
                      QStringList* pStrListValues);
    // The property dispatch; false when the property failed the card.
    bool processProperty(const QString& strName, const QStringList& strListParameters,
                         const QStringList& strListValues);

    bool loadPhoto(const QString& strName, const QStringList& strListParameters, const QStringList& strListValues);
    bool loadPhotoFromBase64(const QString& strName, const QStringList& strListParameters,
                             const QStringList& strListValues);
    QString getPictureType(const QStringList& strListParameters);
    QString getPictureEncoding(const QStringList& strListParameters);

    bool isValid() const { return bValid; }
    // A picture was given but could not be read: the card stays valid and
    // its item is made without the picture (nothing of a contact is lost
    // because its picture is), and the import says so.
    bool isPictureBroken() const { return bPictureBroken; }
    // Why the item built from this card refused it, for the import's
    // summary; the item constructors set it.
    void setRefusal(const QString& strReason) { strRefusal = strReason; }
    // The refusal of the card's nicknames as short names.
    void setShortNamesRefused();
    QString getRefusal() const { return strRefusal; }

    ORGA_ITEM_TYPE getOrgaItemType() const;
    QString getFirstFullName() const;
    QStringList getFullNames() const;
    QString getName() const;
    QString getGivenName() const;
    QString getFamilyName() const;
    QString getAdditionalNames() const;
    QString getHonorificPrefix() const;
    QStringList getNickNames() const;
    QPixmap getPhoto() const;
    QString getPhotoURL() const;
    QDate getBirthday() const;
    ENUM_SEX getGender() const;
    QStringList getLanguages() const;
    QStringList getCategories() const;
    QStringList getRoles() const;
    QStringList getManagers() const;
    QStringList getMembers() const;
    QStringList getOrganization() const;
    QString getTitle() const;
    QString getNote() const;
    QString getURL() const;
    QString getUID() const;
    QString getKind() const;
    bool isNotesExport() const { return bNotesExport; }

    // Every caller passes true; false leaves out the types in parentheses.
    QStringList getLocations(bool bShowTypes = true) const;
    QStringList getEMailAddresses(bool bShowTypes = true) const;
    // bIncludePagers false leaves pagers out; bExcludeCellAndFax false lists
    // every telephone record.
    QStringList getTelephoneNumbers(bool bShowTypes = true, bool bIncludePagers = true,
                                    bool bExcludeCellAndFax = true) const;
    QStringList getFaxNumbers(bool bShowTypes = true) const;
    QStringList getMobileNumbers(bool bShowTypes = true) const;
    QString getPreferredCountryName() const;

    // The records in card order (owned by this object).
    QList<const VCFAddress*> getAddresses() const;
    QList<const VCFTelephone*> getTelephones() const;
    QList<const VCFEMailAddress*> getEMailRecords() const;

    // Largest picture accepted inline, decoded or decompressed.
    static constexpr int MAX_PICTURE_BYTES = 32 * 1024 * 1024;

private:
    void processXProperty(const QString& strName, const QStringList& strListParameters,
                          const QStringList& strListValues);
    bool processPictureProperty(const QString& strName, const QStringList& strListParameters,
                                const QStringList& strListValues);
    bool loadPhotoFromDataURI(const QString& strURI);
    bool loadPhotoFromBytes(const QByteArray& aBytes, const QString& strPictureType);
    void showPictureTypeNotSupported(const QString& strPictureType);
    bool failPicture();
    static QString formatTelephone(const VCFTelephone* pTelephone, bool bShowTypes);
    QStringList getTelephonesWhere(bool bShowTypes, const std::function<bool(const VCFTelephone*)>& fnAccept) const;

    bool bValid = true;
    bool bPictureBroken = false;
    QString strRefusal;
    bool bNotesExport = false;
    QString strKind;
    QString strGivenName;
    QString strFamilyName;
    QString strAdditionalNames;
    QString strHonorificPrefix;
    QStringList strListFullNames;
    QStringList strListNickNames;
    QPixmap aPixmap;
    QString strPhotoURL;
    QDate aBirthday;
    QStringList strListLanguages;
    QVarLengthArray<VCFAddress*, 256> aAddresses;
    QList<VCFTelephone*> listTelephones;
    QList<VCFEMailAddress*> listEMailAddresses;
    QStringList strListMembers;
    QString strTitle;
    QStringList strListRoles;
    QStringList strListOrganization;
    QString strNote;
    QString strURL;
    QString strUID;
    QString strName;
    QStringList strListCategories;
    QStringList strListManagers;
    ENUM_SEX eGender = SEX_NOT_SPECIFIED;
};
