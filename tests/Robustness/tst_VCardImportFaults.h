#pragma once
// vCards from other programs: a card without "FN" (ordinary in vCard 2.1),
// one that the item refuses, and a file cut inside a card.

#include <QObject>

class TestVCardImportFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cardWithoutFullName_data();
    void cardWithoutFullName();
    void fileEndsInsideACard();
};
