#pragma once

#include <QObject>

// The ADR, TEL and EMAIL records on their own.
class TestVCFRecords : public QObject
{
    Q_OBJECT

private slots:
    void address_data();
    void address();
    void addressParameters_data();
    void addressParameters();
    void telephone_data();
    void telephone();
    void email_data();
    void email();
};
