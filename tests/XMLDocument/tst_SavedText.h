/*
 * Compares a saved database with the toolkit's own text of it.
 */
#pragma once

#include <QObject>

class TestSavedText : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void savedDatabaseIsTheToolkitsText();
};
