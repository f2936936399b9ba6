#pragma once

#include <QObject>

// What "-> IBM Notes" starts the client on: the item the property box
// shows, and the start desktop's selected icon.
class TestNotesClientTargets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void itemOfThePropertyBox();
    void selectedIconOfTheDesktop();
};
