/*
 * Builds the web address of a picture search from a template and a name and hands it to the
 * system's opener. getSearchAddress supplies the template, buildUrl puts the text into it, and
 * open refuses whatever is not a web address.
 */
#include "PropertyBox/PictureSearch.h"

#include "Functions/PictureDownload.h"
#include "MySettings/MySettings.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QStringList>

namespace
{
const QString strPlaceholder = QStringLiteral("%NAME%");
} // namespace

QString PictureSearch::getGooglePreset()
{
    return QStringLiteral("https://www.google.com/search?q=\"%NAME%\"&tbm=isch");
}

QString PictureSearch::getBingPreset()
{
    return QStringLiteral("http://www.bing.com/images/search?q=\"%NAME%\"");
}

QString PictureSearch::getSearchAddress()
{
    QM_GUARD_BEGIN
    const QString strAddress = MySettings().getPictureWebsiteSearchString();
    return strAddress.isEmpty() ? getGooglePreset() : strAddress;
    QM_GUARD_END(getGooglePreset())
}

QUrl PictureSearch::buildUrl(const QString& strAddress, const QString& strPrefix, const QString& strName,
                             bool bQuoted)
{
    // With nothing to search for, the text before the third slash is kept, which is the scheme and
    // the host.
    QM_GUARD_BEGIN
    if (strPrefix.isEmpty() && strName.isEmpty())
        return QUrl(strAddress.section(QLatin1Char('/'), 0, 2), QUrl::TolerantMode);
    // Encoding comes before the insertion: A&B goes in as A%26B and cannot start another query
    // parameter.
    QString strText = QString::fromLatin1(QUrl::toPercentEncoding(strName));
    // Both presets bring their own quotes, so bQuoted adds none to them.
    const bool bAddressQuotes = strAddress.contains(QLatin1Char('"') + strPlaceholder + QLatin1Char('"'));
    if (bQuoted && !bAddressQuotes)
        strText = QStringLiteral("%22") + strText + QStringLiteral("%22");
    QString strResult = strAddress;
    // The prefix lands before any added quotes, not inside them.
    strResult.replace(strPlaceholder, strPrefix + strText, Qt::CaseSensitive);
    return QUrl(strResult, QUrl::TolerantMode);
    QM_GUARD_END(QUrl())
}

bool PictureSearch::open(const QUrl& aUrl)
{
    QM_GUARD_BEGIN
    if (!aUrl.isValid() || !PictureDownload::isWebAddress(aUrl) || !Prompter::openUrl(aUrl))
    {
        QM_LOG_ERROR(QStringLiteral("Url could not be launched: ") + aUrl.toString());
        return false;
    }
    return true;
    QM_GUARD_END(false)
}
