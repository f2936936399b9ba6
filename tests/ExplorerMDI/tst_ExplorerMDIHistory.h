/*
 * Declares the history tests; the steps test takes its rows from steps_data(), which QtTest finds
 * by name.
 */
#pragma once

#include "TestSupport.h"

#include <QObject>

class TestExplorerMDIHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void steps_data();
    void steps();
    void sameObjectOtherTypeIsAnotherEntry();
    void destroyedObjectIsSkipped();
    void viewsWithoutObjectKeepNoObject();
};
