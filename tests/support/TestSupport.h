#pragma once
// What every test executable shares: a private environment (temporary
// directory, settings file, application data) so that no test touches the
// user's real settings or log, and the scripted prompt service.
//
//   class TestFoo : public QObject { Q_OBJECT ... };
//   QM_TEST_MAIN(TestFoo)                 // one test class
//   QM_TEST_MAIN_MULTI(TestFoo, TestBar)  // several classes, one executable

#include "ScriptedPrompts.h"

#include <QApplication>
#include <QObject>
#include <QString>
#include <QtTest>

#include <functional>
#include <vector>

namespace TestSupport
{
// Before the application object: headless platform, private temporary,
// configuration and data directories.
void prepareEnvironment();
// After it: organisation and application names, INI settings in the
// private directory, the scripted prompts.
void prepareApplication();

// The private root of this test run and its temporary directory.
QString rootDir();
QString tempDir();
// A fresh, empty directory under the private root.
QString newEmptyDir(const QString& strName);
// A file of that content in a fresh, empty directory of that name: its path,
// or an empty one when it could not be written.
QString newFile(const QString& strDirName, const QString& strFileName, const QByteArray& aContent);
// The per-user settings file that QSettings() opens in this run.
QString settingsFileName();
// Empties the settings file: every test that needs defaults calls it in init().
void resetSettings();

ScriptedPrompts& prompts();

int runTestObjects(int argc, char** argv, const std::vector<std::function<int(int, char**)>>& listRunners);

template <typename T>
std::function<int(int, char**)> runner()
{
    return [](int argc, char** argv) {
        T aTest;
        return QTest::qExec(&aTest, argc, argv);
    };
}
} // namespace TestSupport

#define QM_TEST_MAIN(TestClass)                                                   \
    int main(int argc, char** argv)                                               \
    {                                                                             \
        TestSupport::prepareEnvironment();                                        \
        QApplication aApplication(argc, argv);                                    \
        TestSupport::prepareApplication();                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                \
        return TestSupport::runTestObjects(argc, argv, {TestSupport::runner<TestClass>()}); \
    }

#define QM_TEST_RUNNER(TestClass) TestSupport::runner<TestClass>()
#define QM_TEST_MAIN_MULTI(...)                                                   \
    int main(int argc, char** argv)                                               \
    {                                                                             \
        TestSupport::prepareEnvironment();                                        \
        QApplication aApplication(argc, argv);                                    \
        TestSupport::prepareApplication();                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                \
        return TestSupport::runTestObjects(argc, argv, {QM_TEST_RUNNERS(__VA_ARGS__)}); \
    }
// Up to eight classes per executable.
#define QM_TR_1(a) QM_TEST_RUNNER(a)
#define QM_TR_2(a, ...) QM_TEST_RUNNER(a), QM_TR_1(__VA_ARGS__)
#define QM_TR_3(a, ...) QM_TEST_RUNNER(a), QM_TR_2(__VA_ARGS__)
#define QM_TR_4(a, ...) QM_TEST_RUNNER(a), QM_TR_3(__VA_ARGS__)
#define QM_TR_5(a, ...) QM_TEST_RUNNER(a), QM_TR_4(__VA_ARGS__)
#define QM_TR_6(a, ...) QM_TEST_RUNNER(a), QM_TR_5(__VA_ARGS__)
#define QM_TR_7(a, ...) QM_TEST_RUNNER(a), QM_TR_6(__VA_ARGS__)
#define QM_TR_8(a, ...) QM_TEST_RUNNER(a), QM_TR_7(__VA_ARGS__)
#define QM_TR_PICK(_1, _2, _3, _4, _5, _6, _7, _8, NAME, ...) NAME
#define QM_TEST_RUNNERS(...) \
    QM_TR_PICK(__VA_ARGS__, QM_TR_8, QM_TR_7, QM_TR_6, QM_TR_5, QM_TR_4, QM_TR_3, QM_TR_2, QM_TR_1)(__VA_ARGS__)
