#pragma once

#include <QObject>

// Files that are no sound database of this layer: refused on opening with a
// status that says what is wrong, never a crash or an endless read; reads
// of a database changed under an open connection fail with a status; long
// reads stop at the cancel check and at the row limit.
class TestNotesDamagedFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedOnOpening_data();
    void refusedOnOpening();
    void statementsThatCannotBePreparedFail();
    void hugeListCountIsDamage();
    void longReadsStop();
};
