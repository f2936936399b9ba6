#pragma once
// The logging interface every function of the program uses. All lines go
// through one logger named "MyApp"; each call carries the caller's source
// file, function signature and line as the location of the log line.

#include <QString>
#include <QStringList>
#include <exception>

bool logDebug(const char* strMessage, const char* strFile, const char* strSignature, int iLine);
bool logDebug(const QString& strMessage, const char* strFile, const char* strSignature, int iLine);
bool logInfo(const char* strMessage, const char* strFile, const char* strSignature, int iLine, bool bForce = false);
bool logInfo(const QString& strMessage, const char* strFile, const char* strSignature, int iLine, bool bForce = false);
bool logInfoForced(const char* strMessage);
bool logWarn(const char* strMessage, const char* strFile, const char* strSignature, int iLine);
bool logWarn(const QString& strMessage, const char* strFile, const char* strSignature, int iLine);
bool logError(const char* strMessage, const char* strFile, const char* strSignature, int iLine);
bool logError(const QString& strMessage, const char* strFile, const char* strSignature, int iLine);
bool logErrorException(const std::exception& rException, const char* strMessage, const char* strFile,
                       const char* strSignature, int iLine);
bool logErrorException(const std::exception& rException, const QString& strMessage, const char* strFile,
                       const char* strSignature, int iLine);
bool logFatalException(const std::exception& rException, const char* strMessage, const char* strFile,
                       const char* strSignature, int iLine);
bool logFatalException(const std::exception& rException, const QString& strMessage, const char* strFile,
                       const char* strSignature, int iLine);

int getFatalCount();
int getErrorCount();
int getWarnCount();

// Configures the library from the properties file (empty for none) or from
// the "Logging" group of the settings file. False when the configuration
// ended in an exception.
bool initializeLog4cxxInterface(const char* strPropertiesFile);
// For the command-line tools (sample generator, benchmarks): warnings and
// worse go to standard error, so that a tool's own output stays clean and no
// log file is written next to a user's settings.
bool initializeLog4cxxForTools();
// Writes the closing line and closes the appenders of "MyApp".
bool terminateLog4cxx();
// Closes the appenders of "MyApp" so that the log file is complete on disk.
void closeLog4cxxAppenders();

// The file the "MyApp" appender writes to; when logging runs without one
// (properties file with other appenders, or ended), the file the settings
// name. Native separators.
QString getLog4cxxTargetFile();
// The files that the file appenders of "MyApp" and of the root logger write
// to, as they name them; empty while logging has no file appender.
QStringList getLog4cxxFileAppenderFiles();

// Where a relative properties-file name is looked for: the directory of the
// settings file first, then the program directory. Never the working
// directory, where a planted file could redirect the log.
QString resolveLog4cxxPropertiesFile(const QString& strPropertiesFile);
