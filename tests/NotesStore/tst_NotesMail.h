#pragma once

#include <QObject>

// The log file sent as a Notes mail: the message in the stand-in's outbox,
// the box of each failing step, the unexamined addressing, thrown statuses.
class TestNotesMail : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendsTheLogFile();
    void failingStep_data();
    void failingStep();
    void addressingIsNotExamined();
    void thrownStatusesAreLogged_data();
    void thrownStatusesAreLogged();
};
