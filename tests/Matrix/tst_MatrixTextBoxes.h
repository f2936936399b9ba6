#pragma once
// Text and picture boxes: their fields in storage, their setters and marks,
// and the matrix's two box lists.

#include <QObject>

class TestMatrixTextBoxes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedFields_data();
    void storedFields();
    void defaultsInStorageAreFixed();
    void setters();
    void textAndValidity();
    void boxLists();
    void xmlBoxesOfARecord();
};
