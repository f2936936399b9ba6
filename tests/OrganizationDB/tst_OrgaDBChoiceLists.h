/*
 * Declares the QtTest class for the labels, types, companies and colours a database offers, and
 * for selecting and counting its items.
 */
#pragma once

#include <QObject>

class TestOrgaDBChoiceLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void builtInStatusLabels_data();
    void builtInStatusLabels();
    void statusLabelsOfNotesDatabase();
    void statusFromLabel();
    void workgroupTypes();
    void workgroupTypesFromMappingFile();
    void workgroupTypeFillers();
    void materialTypes();
    void companies();
    void colours();
    void exclusiveSelection();
    void countItems();
};
