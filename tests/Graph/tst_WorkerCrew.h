#pragma once

#include <QObject>

// The crew's threads do every job they are called for, each worker once,
// and what a worker throws reaches the caller once all are done.
class TestWorkerCrew : public QObject
{
    Q_OBJECT

private slots:
    // A worker that throws (the calling thread or one of the crew's): the
    // others still do their part, the run throws it on the calling thread,
    // and the next runs, as wide or narrower, do every part again.
    void throwReachesTheCaller_data();
    void throwReachesTheCaller();
};
