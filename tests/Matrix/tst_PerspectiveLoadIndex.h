#pragma once
// The index of items by universal ID that reading stored cells uses: the
// same answers as the database's own look-up.

#include <QObject>

class TestPerspectiveLoadIndex : public QObject
{
    Q_OBJECT

private slots:
    void answersAsTheDatabase();
    void firstCarrierWins();
    void manyItems();
    void idsTellApartByEveryUnit();
};
