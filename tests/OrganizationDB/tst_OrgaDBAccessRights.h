/*
 * Declares the QtTest class for access rights; the slots ending in _data supply the rows for the
 * slot of the same name.
 */
#pragma once

#include <QObject>

class TestOrgaDBAccessRights : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void accessTable_data();
    void accessTable();
    void newXMLDatabaseHasFullRights();
    void rightsNeverLoadedRefuseNothing();
    void loadedRightsRefuse();
    void boxAtLoad_data();
    void boxAtLoad();
    void loginNameInBoxTitle();
    void reloadWithoutDatabase();
};
