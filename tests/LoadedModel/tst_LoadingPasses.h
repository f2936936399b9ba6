/*
 * Checks the look-ups used by the loading passes, each test on a fresh OrganizationDB that init()
 * makes and cleanup() deletes.
 */
#pragma once

#include "OrganizationDB/OrganizationDB.h"

#include <QObject>

#include <memory>

class TestLoadingPasses : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void siblingsArriveInTheSameOrderWithTheIndex();
    void missingParentsAreMadeOnce();
    void namesFoldingApartAreFound();
    void subWorkgroupsFollowParentLinks();

private:
    std::unique_ptr<OrganizationDB> pOrgaDB;
};
