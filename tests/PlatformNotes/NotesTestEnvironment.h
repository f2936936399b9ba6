#pragma once
// A notes.ini of its own for each test: a data directory, two servers (each
// a directory), an outbox and a mail database name.

#include "Notes/LNNotes.h"

#include <QString>

struct NotesTestEnvironment
{
    QString strRoot;
    QString strIni;
    QString strData;
    QString strServerAlpha; // directory of "CN=Alpha/O=Tarvik"
    QString strServerBeta;  // directory of "Beta/Tarvik"
    QString strOutbox;

    // Writes the files below a fresh directory of that name.
    static NotesTestEnvironment make(const QString& strName, const QString& strExtraIniLines = QString());
    QByteArray iniPath() const { return strIni.toUtf8(); }
};

// "LNERR..." text of a status, for failure messages.
QByteArray statusText(LNSTATUS uStatus);
QString toQ(const LNString& rText);
LNString toLN(const QString& strText);
// Starts a session on the environment's notes.ini; QVERIFY-friendly.
bool startSession(LNNotesSession* pSession, const NotesTestEnvironment& rEnvironment);
