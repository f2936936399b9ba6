#pragma once
// The material collection: saving new and changed material resources (and
// servers) into the material table, the short-name look-ups, selection, the
// search for duplicates, the list fillers and the progress of its passes.

#include "MaterialsFixture.h"

#include <QObject>
#include <memory>

class TestMaterialGroup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveDirtyMembers_data();
    void saveDirtyMembers();
    void savedMaterialsAndServersReadBack();
    void saveWithoutMaterialTableWritesNothing();
    void secondLoadPassResolvesNames();
    void passesHideTheProgressBar();
    void shortNameLookUps();
    void selectAllMarksEveryMember();
    void identicalNeighbours_data();
    void identicalNeighbours();
    void dirtyMaterialsList();
    void listWithDepartments();
    void pickersLeaveOutMembers();
    void renameResortsGroupMemberLists();

private:
    std::unique_ptr<MaterialsFixture> pFixture;
};
