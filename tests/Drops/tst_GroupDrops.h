#pragma once
// The drag pool dropped on one department, workgroup or role (what the
// chart, the workgroup graph, the navigator and the matrix call): each mode
// gives its relation on both sides, the manager mode a manager, departments
// with and without their hierarchy, departments of another database, and
// the modes a group does not take.

#include <QObject>

#include <memory>

class DropsFixture;

class TestGroupDrops : public QObject
{
    Q_OBJECT

public:
    TestGroupDrops();
    ~TestGroupDrops() override;

private slots:
    void init();
    void cleanup();

    void modesGiveTheirRelation_data();
    void modesGiveTheirRelation();
    void navigatorDropInManagerMode_data();
    void navigatorDropInManagerMode();
    void personsOfAnotherDatabaseJoinAsNamesakes();
    void subDepartmentsHierarchicallyOrFlat_data();
    void subDepartmentsHierarchicallyOrFlat();
    void subDepartmentsRefusedBelowThemselves();
    void subDepartmentsOfAnotherDatabase();
    void workgroupModesAndSubWorkgroups();
    void roleAndDepartmentRefuseOtherModes();

private:
    std::unique_ptr<DropsFixture> pFixture;
};
