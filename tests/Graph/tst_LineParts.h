/*
 * Declares two data-driven Qt Test cases, each fed by its _data slot.
 */
#pragma once

#include <QObject>

class TestLineParts : public QObject
{
    Q_OBJECT

private slots:
    void partsPaintLikeWholeLines_data();
    void partsPaintLikeWholeLines();
    void otherPaintersDrawWholeLines_data();
    void otherPaintersDrawWholeLines();
};
