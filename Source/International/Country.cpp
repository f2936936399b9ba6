/*
 * Keeps the names of one country, keyed by language, and answers questions about them. The
 * constructor files the first name under the country's own language in readable form. getName
 * falls back to that entry when the wanted language has none, while hasThisName compares against
 * the stored form, not the text first passed in.
 */
#include "International/Country.h"

#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace
{
// A display name is also asked for while the application shuts down; a
// failure then is no error of the run.
void logDisplayNameException(const std::exception& rException, const char* strFile, const char* strSignature,
                             int iLine)
{
    if (QCoreApplication::closingDown())
        logWarn(QString::fromLocal8Bit(rException.what()) + QStringLiteral(", App is closing down"), strFile,
                strSignature, iLine);
    else
        logErrorException(rException, "", strFile, strSignature, iLine);
}
} // namespace

Country::Country(int iIdNew, int iLanguageNew, const QString& strName, const QPixmap& aFlagNew)
    : iId(iIdNew), iLanguage(iLanguageNew), aFlag(aFlagNew)
{
    // A blank marks a name as already readable; splitting "New Caledonia" again would double its
    // blank.
    hashNames.insert(iLanguage, strName.contains(QLatin1Char(' ')) ? strName : computeDisplayName(strName));
}

QString Country::computeDisplayName(const QString& strName)
{
    try
    {
        if (strName.isEmpty())
            return QString();
        // Each match consumes two characters: "NewCaledonia" becomes "New Caledonia", but "USA"
        // becomes "U SA", because the S is already used up when the A is reached.
        static const QRegularExpression aRunTogether(QStringLiteral("(.)([A-Z])"));
        QString strDisplayName = strName;
        strDisplayName.replace(aRunTogether, QStringLiteral("\\1 \\2"));
        return strDisplayName;
    }
    catch (const std::exception& rException)
    {
        logDisplayNameException(rException, __FILE__, Q_FUNC_INFO, __LINE__);
        return QString();
    }
}

QString Country::getName(int iLanguageWanted) const
{
    try
    {
        const QString strName = hashNames.value(iLanguageWanted == 0 ? iLanguage : iLanguageWanted);
        // An empty stored name counts as missing and also leads to the fallback.
        if (!strName.isEmpty())
            return strName;
        return hashNames.value(iLanguage);
    }
    catch (const std::exception& rException)
    {
        logDisplayNameException(rException, __FILE__, Q_FUNC_INFO, __LINE__);
        return QString();
    }
}

bool Country::hasThisName(const QString& strName, int iLanguageWanted) const
{
    QM_GUARD_BEGIN
    const auto itWanted = hashNames.constFind(iLanguageWanted);
    if (itWanted != hashNames.cend() && itWanted.value() == strName)
        return true;
    for (auto it = hashNames.cbegin(); it != hashNames.cend(); ++it)
    {
        // A name stored under key 0 or below is found only by the direct lookup above.
        if (it.key() >= 1 && it.value() == strName)
            return true;
    }
    return false;
    QM_GUARD_END(false)
}
