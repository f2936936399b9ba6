#pragma once

#include <QObject>

// Faults injected into every distinct call of a save of the small sample
// (edits of every kind and deletions), each once as a returned status and
// once thrown: no crash, the failure told, no document half-written, the
// marks of what was not written kept, and a second save without the fault
// leaving the database as a clean save does.
class TestNotesSaveFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void faultsInEveryCallOfASave();
};
