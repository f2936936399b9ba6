#pragma once
// One EMAIL property of a vCard: its upper-cased types and the address.

#include <QString>
#include <QStringList>

class VCFEMailAddress
{
public:
    // strName is the upper-cased property name; parameters and values come
    // decoded and trimmed from VCFObject::splitVCFLine.
    VCFEMailAddress(const QString& strName, const QStringList& strListParameters, const QStringList& strListValues);

    QStringList getTypes() const { return strListTypes; }
    QString getAddress() const { return strAddress; }
    // False when the property gave no address; the reader drops such records.
    bool isValid() const { return bValid; }

    bool operator==(const VCFEMailAddress& rOther) const;
    bool operator!=(const VCFEMailAddress& rOther) const { return !(*this == rOther); }
    QString toString() const;

private:
    QStringList strListTypes;
    QString strAddress;
    bool bValid = false;
};
