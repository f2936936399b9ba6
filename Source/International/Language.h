#pragma once
// One language of the languages registry: its id (a QLocale language value)
// and its name in one or more languages. Only the registry (Languages)
// creates and deletes languages; items hold borrowed pointers to them.

#include <QHash>
#include <QString>
#include <QStringList>

class Language
{
    friend class Languages;

public:
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The display form of a run-together name, as Country::computeDisplayName.
    static QString computeDisplayName(const QString& strName);

    int getId() const { return iId; }
    // The language under which the first name was stored.
    int getLanguage() const { return iLanguage; }
    // Stores the name under the language, replacing an earlier one.
    bool addName(const QString& strName, int iLanguageOfName);
    // True when the name under that language, or under any language of 1 or
    // more, is exactly strName (case-sensitive).
    bool hasThisName(const QString& strName, int iLanguageWanted) const;
    // The name in that language (0: the language's own); empty when there
    // is none: no fall-back to another language.
    QString getName(int iLanguageWanted) const;
    QStringList getNames() const { return hashNames.values(); }

private:
    // Names that already hold a blank are stored as given: the display form
    // would double the blank ("Swiss  German").
    Language(int iId, int iLanguage, const QString& strName);
    ~Language() = default;

    int iId = 0;
    int iLanguage = 0;
    QHash<int, QString> hashNames;
};
