#pragma once
// The long passes over the collections with the main window there: the
// status texts of a load in their order, the texts of every pass and
// statistic, the bar moved at every n-th step, the window's events handled
// while a pass runs, the saves' show-progress flag, the window's events
// handled while a save writes and the pace of a save's bar, and the
// departments made from hierarchical names.

#include <QObject>
#include <QStringList>

#include <memory>

class AppWin;
class Databases;
class OrganizationDB;

class TestLoadPasses : public QObject
{
    Q_OBJECT

public:
    TestLoadPasses();
    ~TestLoadPasses() override;

private slots:
    void init();
    void cleanup();

    void loadShowsItsTextsInOrder();
    void passesAndStatisticsShowTheirTexts();
    void barMovesEveryNthStep();
    void passesLetTheWindowBreathe();
    void savesHonourTheProgressFlag_data();
    void savesHonourTheProgressFlag();
    void savesLetTheWindowBreathe_data();
    void savesLetTheWindowBreathe();
    void aSaveBarMovesAtMostTenTimesASecond();
    void departmentsFromHierarchicalNames();

private:
    // The status texts shown while fn runs, "Ready" left out.
    QStringList textsDuring(const std::function<void()>& fn);
    OrganizationDB* loadSample();

    std::unique_ptr<Databases> pDatabases;
    std::unique_ptr<AppWin> pWindow;
    AppWin* pOldAppWin = nullptr;
};
