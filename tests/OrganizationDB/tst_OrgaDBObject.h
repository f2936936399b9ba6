/*
 * Declares a Qt Test class; the runner calls its private slots itself, with init() before each
 * test or row.
 */
#pragma once

#include <QObject>

class TestOrgaDBObject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void path_data();
    void path();
    void somethingChangedEnablesSaving();
    void currentItem();
    void selectAllIsExclusive();
    void itemAddedNeedsAnItem();
    void newDatabaseTakesSaveDefaults();
    void rootTagsEditable();
    void workgroupColourBecomesDefault();
};
