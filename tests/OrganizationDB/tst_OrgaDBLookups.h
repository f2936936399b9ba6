/*
 * Declares a Qt Test class whose slots the runner finds through the meta-object: init() goes
 * before each test, and existenceNoticeConfirmAll_data() supplies rows to its namesake.
 */
#pragma once

#include <QObject>

class TestOrgaDBLookups : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void byNameRoleBeforePerson();
    void roleByNameAndParameter();
    void byIdAndUniversalID();
    void bySortKeyAndDepartments();
    void byLogin();
    void bySecondFullName();
    void listsFromNames();
    void existenceChecks();
    void existenceNoticeConfirmAll_data();
    void existenceNoticeConfirmAll();
    void shortNames();
    void nameWithoutTeam();
    void selectedAndHighlightedLists();
    void deletionLists();
};
