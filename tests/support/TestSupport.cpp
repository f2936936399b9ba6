/*
 * Builds a private directory tree for a test run, points the environment and QSettings into it,
 * and runs the test classes one after another with scripted prompts. prepareEnvironment() must run
 * before the QApplication is constructed, which reads the platform choice, and
 * prepareApplication() after it, because its settings path is built from the root directory. The
 * root and the prompts are held in file-level pointers that the other functions share.
 */
#include "TestSupport.h"

#include "DBInterfaces/NSF/NotesInterface.h"

#include "Dialogs/DlgTakeDepartmentFromHierID.h"
#include "OrganizationDB/OrganizationDB.h"

#include "Startup/ApplicationInfo.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace
{
// QTemporaryDir deletes the tree when this pointer lets go of it.
std::unique_ptr<QTemporaryDir> pRoot;
std::unique_ptr<ScriptedPrompts> pPrompts;

void setEnv(const char* strName, const QString& strValue)
{
    qputenv(strName, strValue.toLocal8Bit());
}
} // namespace

namespace TestSupport
{
void prepareEnvironment()
{
    // A platform already chosen by the caller wins, so a run can be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pRoot = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quillmont-test-XXXXXX"));
    const QString strRoot = pRoot->path();
    for (const char* strSub : {"tmp", "config", "data", "cache", "runtime"})
        QDir(strRoot).mkpath(QString::fromLatin1(strSub));
    // The XDG runtime directory must be accessible to its owner alone.
    QFile::setPermissions(strRoot + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("TMPDIR", strRoot + QStringLiteral("/tmp"));
    setEnv("XDG_CONFIG_HOME", strRoot + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", strRoot + QStringLiteral("/data"));
    setEnv("XDG_CACHE_HOME", strRoot + QStringLiteral("/cache"));
    setEnv("XDG_RUNTIME_DIR", strRoot + QStringLiteral("/runtime"));
    // The Notes stand-in's fallbacks: no test meets a developer's own notes.ini.
    qunsetenv("QUILLMONT_NOTES_INI");
    qunsetenv("QUILLMONT_NOTES_OUTBOX");
}

void prepareApplication()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(ApplicationInfo::ORGANIZATION_NAME));
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationInfo::APPLICATION_NAME));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Affects only QSettings objects created afterwards.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, rootDir() + QStringLiteral("/config"));
    pPrompts = std::make_unique<ScriptedPrompts>();
    // A person created with a hierarchical name is offered a department in
    // a dialog; tests that want it reset the answer, the others would wait
    // for it.
    OrganizationDB::setEvaluateHierID(DlgTakeDepartmentFromHierID::ANSWER_NEVER);
}

QString rootDir()
{
    // Empty until prepareEnvironment() has run.
    return pRoot ? pRoot->path() : QString();
}

QString tempDir()
{
    return rootDir() + QStringLiteral("/tmp");
}

QString newEmptyDir(const QString& strName)
{
    QDir aDir(rootDir() + QLatin1Char('/') + strName);
    // Reusing a name deletes what the earlier call left there, so two newFile() calls with one
    // directory name leave only the second file.
    aDir.removeRecursively();
    QDir(rootDir()).mkpath(strName);
    return aDir.absolutePath();
}

QString newFile(const QString& strDirName, const QString& strFileName, const QByteArray& aContent)
{
    const QString strFile = newEmptyDir(strDirName) + QLatin1Char('/') + strFileName;
    QFile aFile(strFile);
    // A partial write counts as a failure too.
    if (!aFile.open(QIODevice::WriteOnly) || aFile.write(aContent) != aContent.size())
        return QString();
    aFile.close();
    return strFile;
}

QString settingsFileName()
{
    return QSettings().fileName();
}

void resetSettings()
{
    QSettings aSettings;
    aSettings.clear();
    // Writes the emptied settings to disk now instead of at some later event loop pass.
    aSettings.sync();
    // Each test starts as a new run: a Notes start that fails is shown.
    NotesInterface::forgetStartFailureReport();
}

ScriptedPrompts& prompts()
{
    // Valid only after prepareApplication() has created the prompts.
    return *pPrompts;
}

int runTestObjects(int argc, char** argv, const std::vector<std::function<int(int, char**)>>& listRunners)
{
    int iResult = 0;
    for (const auto& fnRunner : listRunners)
    {
        // Unused answers and records of one class must not reach the next.
        pPrompts->clear();
        // Later classes run even after a failure. Results are merged bitwise, so 1 and 2 give 3
        // but 2 and 2 give 2: non-zero means failure, not a count.
        iResult |= fnRunner(argc, argv);
    }
    return iResult;
}
} // namespace TestSupport
