#pragma once
// The web image search for the picture of an object: the built-in search
// addresses (presets), the address taken from the settings, and the
// address for one name. "%NAME%" in a search address stands for the
// search text, which is percent-encoded so that no character of a name
// changes the query.

#include <QString>
#include <QUrl>

class PictureSearch
{
public:
    static QString getGooglePreset();
    static QString getBingPreset();
    // The address of the setting; the first preset when it is empty.
    static QString getSearchAddress();
    // The address with "%NAME%" replaced by strPrefix (kept as it is) and
    // the encoded name; with bQuoted the name is enclosed in double quotes
    // unless the address already encloses "%NAME%" in them. No prefix and
    // no name: the search engine's start page (scheme and host).
    static QUrl buildUrl(const QString& strAddress, const QString& strPrefix, const QString& strName, bool bQuoted);
    // Opens an http or https address with the system's URL opener.
    static bool open(const QUrl& aUrl);
};
