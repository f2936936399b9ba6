#pragma once
// Items dropped from one open database onto another: departments and
// workgroups with and without their hierarchy, persons and materials that
// exist already, copy against move, what a moved group takes along, roles
// (only copied) and roles dropped on a role, the counting status text, and
// pools of modes that nothing handles.

#include <QObject>

#include <memory>

class DropsFixture;

class TestDrops : public QObject
{
    Q_OBJECT

public:
    TestDrops();
    ~TestDrops() override;

private slots:
    void init();
    void cleanup();

    void ownDatabaseRefused();
    void departmentsHierarchicallyOrFlat_data();
    void departmentsHierarchicallyOrFlat();
    void existingDepartmentPath_data();
    void existingDepartmentPath();
    void workgroupsHierarchicallyOrFlat_data();
    void workgroupsHierarchicallyOrFlat();
    void existingPersonsReported_data();
    void existingPersonsReported();
    void existingItemStaysInSource_data();
    void existingItemStaysInSource();
    void namesInThePool_data();
    void namesInThePool();
    void copyOrMove_data();
    void copyOrMove();
    void movedGroupTakesItsValues_data();
    void movedGroupTakesItsValues();
    void rolesMovedAnsweredNo();
    void rolesOnRole_data();
    void rolesOnRole();
    void statusTextCounts();
    void unhandledModes_data();
    void unhandledModes();

private:
    std::unique_ptr<DropsFixture> pFixture;
};
