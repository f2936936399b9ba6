#include "Startup/StartupOptions.h"

#include "MySettings/SettingsKeys.h"

namespace StartupOptions
{
bool shouldShowSplashScreen(QSettings& rSettings, const QStringList& strListArguments)
{
    using namespace SettingsKeys;
    rSettings.beginGroup(GROUP_STARTUP);
    const bool bShow = rSettings.value(SHOW_SPLASH_SCREEN, DEFAULT_SHOW_SPLASH_SCREEN).toBool();
    rSettings.endGroup();
    if (!bShow)
        return false;
    return !strListArguments.contains(QStringLiteral("-NOLOGO"), Qt::CaseInsensitive);
}

QString propertiesFileName(QSettings& rSettings)
{
    using namespace SettingsKeys;
    rSettings.beginGroup(GROUP_LOGGING);
    QString strName;
    if (rSettings.value(USE_PROPERTIES_FILE, DEFAULT_USE_PROPERTIES_FILE).toBool())
        strName = rSettings.value(PROPERTIES_FILE, QString::fromLatin1(DEFAULT_PROPERTIES_FILE)).toString();
    rSettings.endGroup();
    return strName;
}
} // namespace StartupOptions
