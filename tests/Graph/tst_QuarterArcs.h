/*
 * Declares one data-driven test whose _data slot supplies the rectangles.
 */
#pragma once

#include <QObject>

class TestQuarterArcs : public QObject
{
    Q_OBJECT

private slots:
    void sameElementsAsTheToolkit_data();
    void sameElementsAsTheToolkit();
};
