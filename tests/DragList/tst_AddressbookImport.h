#pragma once

#include <QObject>

// Persons and groups of the sample address book dropped through the drag
// pool (modes 10 and 11) into an open database: imported with their photos,
// an existing person refused, missing group members listed.
class TestAddressbookImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void personsAreImportedWithTheirPhotos();
    void groupsAreImportedWithTheirMembers();
    void toolWindowShowsTheBookPhotos();
    void bookOnAServerIsOpenedThere();
};
