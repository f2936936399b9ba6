#pragma once

#include <QObject>

// The "Basics" and "Access Rights" pages of a database: the sample Notes
// database with each access level of its access list, and an XML database.
class TestDatabasePages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void basicsOfTheSampleNotesDatabase();
    void sizeAloneWithoutPercentage();
    void basicsOfAnXmlDatabase();
    void accessLevels_data();
    void accessLevels();
    void noAccessLeavesNothingBehind();
    void xmlDatabaseCanNotBeEvaluated();
    void databaseModeHasThePages();
};
