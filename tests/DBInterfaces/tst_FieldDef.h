/*
 * Declares Qt Test slots; a slot ending in _data supplies the rows for its namesake.
 */
#pragma once
#include <QObject>

class TestFieldDef : public QObject
{
    Q_OBJECT

private slots:
    void emptyDefinition();
    void splitting_data();
    void splitting();
    void fieldNameOutOfRange();
    void textFormKeepsTypeAndDefault();
    void numberForm();
    void hasDefaultValue_data();
    void hasDefaultValue();
};
