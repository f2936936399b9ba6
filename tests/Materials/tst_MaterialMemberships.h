#pragma once
// A material's departments and workgroups on both sides of the relation,
// the load-time assignment, clone and deletion, and the vCard import.

#include "MaterialsFixture.h"

#include <QObject>
#include <memory>

class TestMaterialMemberships : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void joiningWithoutAskingKeepsOtherDepartments();
    void askingAndAnswering_data();
    void askingAndAnswering();
    void oneDepartmentRuleRefusesTwo();
    void moveLeavesTheOtherDepartmentsOnBothSides_data();
    void moveLeavesTheOtherDepartmentsOnBothSides();
    void whileLoadingOnlyTheMaterialChanges();
    void workgroupsOnBothSides();
    void workgroupOperationsWhileLoadingRefused();
    void dispatchByGroupKind();
    void startupAssignmentTrimsNames();
    void membershipFieldsRoundTrip();
    void cloneLeavesSourceUnmarked();
    void deleteLeavesEveryGroup();
    void vCardImport();
    void vCardOfAPersonIsInvalid();
    void vCardNoToAllAsksOnce();

private:
    std::unique_ptr<MaterialsFixture> pFixture;
};
