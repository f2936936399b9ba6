#pragma once
// Keys of the recent lists come from the settings file, which a user or
// another program may edit: numbers that name no interface or item kind.

#include <QObject>

class TestRecentKeyFaults : public QObject
{
    Q_OBJECT

private slots:
    void numbersOutOfRange_data();
    void numbersOutOfRange();
};
