/*
 * Declares the tests for single desktop items; Qt Test finds the private slots by itself and runs
 * init before each function and data row.
 */
#pragma once

#include <QObject>

class TestDesktopItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keyIsRead_data();
    void keyIsRead();
    void labelsOfADatabase();
    void unknownKindHasNoPictureNorKindText();
    void sameEntryIgnoresItsPicture();
    void oneObjectHoweverItsKeyWasMade();
    void showsTheItemOfItsKindAndDatabase();
    void menusByKindAndInterface_data();
    void menusByKindAndInterface();
    void notesLinkByKind();
};
