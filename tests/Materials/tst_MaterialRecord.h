#pragma once
// The material record: its setters and the modified rule, type labels,
// selection, photo name; the name rules and the short name made up.

#include "MaterialsFixture.h"

#include <QObject>
#include <memory>

class TestMaterialRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settersMarkOnlyRealChanges();
    void settersWhileLoadingMarkNothing();
    void builtInTypeLabels_data();
    void builtInTypeLabels();
    void mappingFileTypeLabelsReplaceBuiltIns();
    void typeByLabelWithoutDatabaseFails();
    void exclusiveSelectionDeselectsOtherKinds();
    void photoFileNameStaysInItsDirectory();

    void renameRefusals_data();
    void renameRefusals();
    void renameToCurrentNameAfterCharacterTest();
    void duplicateNameRefusedInAnyCase();
    void renameResortsTheCollection();
    void characterRules_data();
    void characterRules();
    void mappingFileCharacterList();
    void shortNameMessageNamesControlCharacter();
    void computedShortNames_data();
    void computedShortNames();
    void computedShortNameSkipsOneInUse();

private:
    std::unique_ptr<MaterialsFixture> pFixture;
};
