#pragma once
// Closing a database gives back what it held: the process's resident size
// after the close falls back near its size before the load, instead of the
// allocator keeping the freed items and documents for the rest of the run.

#include <QObject>

class TestClosingMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void closingGivesTheMemoryBack();
};
