#pragma once
// One ADR property of a vCard. VCFObject owns the records and keeps only the
// valid ones. Lotus Notes exports put extra location lines in front of the
// six standard components; the card's Notes-export flag selects that layout.

#include <QString>
#include <QStringList>

class VCFAddress
{
public:
    // strName is the upper-cased property name; parameters and values come
    // decoded and trimmed from VCFObject::splitVCFLine.
    VCFAddress(const QString& strName, const QStringList& strListParameters, const QStringList& strListValues,
               bool bNotesExport);

    bool isValid() const { return bValid; }
    QStringList getTypes() const { return strListTypes; }
    bool isPreferred() const { return bPreferred; }
    QString getLabel() const { return strLabel; }
    QString getGeographicPosition() const { return strGeo; }
    QString getTimeZone() const { return strTimeZone; }
    QString getPostOfficeBox() const { return strPostOfficeBox; }
    QStringList getLeadingComponents() const { return strListLeadingComponents; }
    QString getExtendedAddress() const { return strExtendedAddress; }
    QString getStreet() const { return strStreet; }
    QString getLocality() const { return strLocality; }
    QString getRegion() const { return strRegion; }
    QString getPostalCode() const { return strPostalCode; }
    QString getCountry() const { return strCountry; }

    // The non-empty components (leading ones first, then post-office box,
    // extended address, street, locality, region, postal code, country)
    // joined with strSeparator; with bShowTypes " (" + types + ")" follows
    // when the address has types.
    QString getLocationAsString(const QString& strSeparator, bool bShowTypes) const;

    bool operator==(const VCFAddress& rOther) const;
    bool operator!=(const VCFAddress& rOther) const { return !(*this == rOther); }
    // A readable form for test failures.
    QString toString() const;

private:
    void readParameters(const QStringList& strListParameters);
    void readComponents(const QStringList& strListValues, bool bNotesExport);

    bool bValid = true;
    QStringList strListTypes;
    bool bPreferred = false;
    QString strLabel;
    QString strGeo;
    QString strTimeZone;
    QString strPostOfficeBox;
    QStringList strListLeadingComponents;
    QString strExtendedAddress;
    QString strStreet;
    QString strLocality;
    QString strRegion;
    QString strPostalCode;
    QString strCountry;
};
