#pragma once
// One TEL property of a vCard: its types (as written) and its numbers.

#include <QString>
#include <QStringList>

class VCFTelephone
{
public:
    // strName is the upper-cased property name; parameters and values come
    // decoded and trimmed from VCFObject::splitVCFLine.
    VCFTelephone(const QString& strName, const QStringList& strListParameters, const QStringList& strListValues);

    QStringList getTypes() const { return strListTypes; }
    QStringList getNumbers() const { return strListNumbers; }
    bool isValid() const { return bValid; }

    bool isCellPhone() const;
    bool isFax() const;
    bool isPager() const;

    bool operator==(const VCFTelephone& rOther) const;
    bool operator!=(const VCFTelephone& rOther) const { return !(*this == rOther); }
    QString toString() const;

private:
    bool hasType(const QString& strType) const;

    QStringList strListTypes;
    QStringList strListNumbers;
    bool bValid = true;
};
