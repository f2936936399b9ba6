#pragma once
// The "Save XML Database..." dialog: the values it starts with and gives
// back (file name, title, encoding, the picture boxes), its buttons, the
// file browser, its layout, and a save of a new database through it.

#include <QObject>

class TestSaveXMLDatabaseDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void proposedFileName_data();
    void proposedFileName();
    void encodingAndPictures_data();
    void encodingAndPictures();
    void pictureChoiceKeepsTheCompressMark();
    void typingAnEmptyNameDisablesSaving();
    void browsing();
    void buttonsAnswer_data();
    void buttonsAnswer();
    void layoutFollowsTheWidth();
    void newDatabaseTakesTheAnswers();
};
