#pragma once
// The two start-up decisions read straight from the settings file, before
// the main window (and with it the settings store) exists.

#include <QSettings>
#include <QStringList>

namespace StartupOptions
{
// True when "ShowSplashScreen" is on and no "-NOLOGO" (any case) is given.
bool shouldShowSplashScreen(QSettings& rSettings, const QStringList& strListArguments);
// True when an argument after the program's name asks for the syntax help
// ("?", "/?", "-?" as they stand, "-HELP" in any case).
bool isHelpRequested(const QStringList& strListArguments);
bool isHelpArgument(const QString& strArgument);
// The properties-file name, empty when "UsePropertiesFile" is off.
QString propertiesFileName(QSettings& rSettings);
} // namespace StartupOptions
