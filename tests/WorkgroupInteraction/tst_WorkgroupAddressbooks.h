#pragma once

#include <QObject>

// Persons of a Notes address book (the stand-in serves the sample book)
// dropped on a workgroup box: imported into the database and made manager
// in the box's upper half, members in its lower half; its groups dropped on
// the empty canvas are imported by their keys and stand at the drop point.
class TestWorkgroupAddressbooks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void personsByHalves_data();
    void personsByHalves();
    void workgroupsOnTheCanvasByKey();
};
