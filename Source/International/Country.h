#pragma once
// One country of the countries registry: its id, its flag and its name in
// one or more languages. Only the registry (Countries) creates and deletes
// countries; items hold borrowed pointers to them.

#include <QHash>
#include <QPixmap>
#include <QString>

class Country
{
    friend class Countries;

public:
    Country(const Country&) = delete;
    Country& operator=(const Country&) = delete;

    // A name whose words are run together ("NewCaledonia") with a blank
    // between the words; every non-overlapping "(.)([A-Z])" gets one.
    static QString computeDisplayName(const QString& strName);

    int getId() const { return iId; }
    // The language under which the first name was stored.
    int getLanguage() const { return iLanguage; }
    // The name in that language (0: the country's own), else the name in
    // the country's own language.
    QString getName(int iLanguageWanted) const;
    // True when the name under that language, or under any language of 1 or
    // more, is exactly strName (case-sensitive).
    bool hasThisName(const QString& strName, int iLanguageWanted) const;
    QPixmap getPixmap() const { return aFlag; }

private:
    // Names without a blank are stored in their display form.
    Country(int iId, int iLanguage, const QString& strName, const QPixmap& aFlag);
    ~Country() = default;

    int iId = 0;
    int iLanguage = 0;
    QPixmap aFlag;
    QHash<int, QString> hashNames;
};
