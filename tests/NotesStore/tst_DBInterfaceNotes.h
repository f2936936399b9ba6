#pragma once

#include <QObject>

// The Notes back end of the storage factory: its session, the answers given
// through it, a session that does not start, and the question for the Notes
// program directory when the client libraries cannot be loaded.
class TestDBInterfaceNotes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersThroughItsSession();
    void withoutAUsableNotesIni();
    void librariesNotLoaded_data();
    void librariesNotLoaded();
    void askForTheProgramDirectory();
};
