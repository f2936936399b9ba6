#pragma once
// Groups, keys and defaults of the per-user settings file. One definition of
// each: the settings store and the few places that read the file before the
// store exists (start-up, the start of logging) all use these.

namespace SettingsKeys
{
// Groups
inline constexpr char GROUP_STARTUP[] = "Startup";
inline constexpr char GROUP_LOGGING[] = "Logging";

// Startup
inline constexpr char SHOW_SPLASH_SCREEN[] = "ShowSplashScreen";
inline constexpr bool DEFAULT_SHOW_SPLASH_SCREEN = true;

// Logging
inline constexpr char USE_PROPERTIES_FILE[] = "UsePropertiesFile";
inline constexpr bool DEFAULT_USE_PROPERTIES_FILE = true;
inline constexpr char PROPERTIES_FILE[] = "PropertiesFile";
inline constexpr char DEFAULT_PROPERTIES_FILE[] = "logging.properties";
inline constexpr char TARGET_FILE[] = "TargetFile";
inline constexpr char DEFAULT_TARGET_FILE[] = "";
inline constexpr char MAX_LOG_FILE_INDEX[] = "MaxLogFileIndex";
inline constexpr int DEFAULT_MAX_LOG_FILE_INDEX = 0;
inline constexpr char MAX_TARGET_FILE_SIZE[] = "MaxTargetFileSize";
inline constexpr int DEFAULT_MAX_TARGET_FILE_SIZE = 256;
inline constexpr char CLEAR_LOG_FILE_ON_STARTUP[] = "ClearLogFileOnStartup";
inline constexpr bool DEFAULT_CLEAR_LOG_FILE_ON_STARTUP = true;
inline constexpr char LOG_LEVEL[] = "LogLevel";
inline constexpr int DEFAULT_LOG_LEVEL = 20000;
inline constexpr char SEND_ERROR_REPORTS[] = "SendErrorReports";
inline constexpr bool DEFAULT_SEND_ERROR_REPORTS = true;
} // namespace SettingsKeys
