/*
 * Answers start-up questions from the settings and the command line without keeping any state.
 * Each settings group is closed before returning, so the caller's QSettings is left in the group
 * it came with.
 */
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
    // The setting wins: an argument can suppress the splash screen but not force it.
    if (!bShow)
        return false;
    return !strListArguments.contains(QStringLiteral("-NOLOGO"), Qt::CaseInsensitive);
}

bool isHelpArgument(const QString& strArgument)
{
    return strArgument == QLatin1String("?") || strArgument == QLatin1String("/?") ||
           strArgument == QLatin1String("-?") || strArgument.compare(QLatin1String("-HELP"), Qt::CaseInsensitive) == 0;
}

bool isHelpRequested(const QStringList& strListArguments)
{
    // Argument 0 is the program itself, so the search starts at 1.
    for (int i = 1; i < strListArguments.count(); ++i)
        if (isHelpArgument(strListArguments.at(i)))
            return true;
    return false;
}

QString propertiesFileName(QSettings& rSettings)
{
    using namespace SettingsKeys;
    rSettings.beginGroup(GROUP_LOGGING);
    QString strName;
    // The default name applies only when the switch is on and no name is stored.
    if (rSettings.value(USE_PROPERTIES_FILE, DEFAULT_USE_PROPERTIES_FILE).toBool())
        strName = rSettings.value(PROPERTIES_FILE, QString::fromLatin1(DEFAULT_PROPERTIES_FILE)).toString();
    rSettings.endGroup();
    return strName;
}
} // namespace StartupOptions
