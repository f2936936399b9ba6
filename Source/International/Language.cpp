/*
 * Holds the names of one language in a hash keyed by the language they are written in, with the
 * constructor's name as the first entry and addName supplying translations. Lookups are exact and
 * do not fall back.
 */
#include "International/Language.h"

#include "International/Country.h"
#include "log4cxx/LogMacros.h"

Language::Language(int iIdNew, int iLanguageNew, const QString& strName) : iId(iIdNew), iLanguage(iLanguageNew)
{
    hashNames.insert(iLanguage, strName.contains(QLatin1Char(' ')) ? strName : computeDisplayName(strName));
}

QString Language::computeDisplayName(const QString& strName)
{
    // One rule for both registries.
    return Country::computeDisplayName(strName);
}

bool Language::addName(const QString& strName, int iLanguageOfName)
{
    // The text is stored as given, without the display split. An empty text is stored too, and
    // getName then answers as if there were no entry.
    QM_GUARD_BEGIN
    hashNames.insert(iLanguageOfName, strName);
    return true;
    QM_GUARD_END(false)
}

bool Language::hasThisName(const QString& strName, int iLanguageWanted) const
{
    QM_GUARD_BEGIN
    const auto itWanted = hashNames.constFind(iLanguageWanted);
    if (itWanted != hashNames.cend() && itWanted.value() == strName)
        return true;
    for (auto it = hashNames.cbegin(); it != hashNames.cend(); ++it)
    {
        // Translations match here whatever language was asked for.
        if (it.key() >= 1 && it.value() == strName)
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

QString Language::getName(int iLanguageWanted) const
{
    QM_GUARD_BEGIN
    return hashNames.value(iLanguageWanted == 0 ? iLanguage : iLanguageWanted);
    QM_GUARD_END(QString())
}
