#pragma once

#include <QObject>

// The highlight filter: its criteria one by one and together, its
// description, the tag, country and language tests, and the display states
// it gives the boxes and cards of a chart.
class TestHighlightItems : public QObject
{
    Q_OBJECT

private slots:
    void itemsAndDescription_data();
    void itemsAndDescription();
    void tags_data();
    void tags();
    void countriesAndLanguages();
    void unhandledKindPassesTheKindFilter();
    void resetClearsEveryCriterion();
    void chartDisplayStates();
};
