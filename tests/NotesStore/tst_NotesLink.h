#pragma once

#include <QObject>

// Notes links: the URL forms built from parts, links read from dropped
// Notes shortcuts, the tag reader and the Notes-URL test.
class TestNotesLink : public QObject
{
    Q_OBJECT

private slots:
    void fromParts_data();
    void fromParts();
    void replicaIDOnly();
    void nothingGivenIsNotValid();
    void fromShortcut_data();
    void fromShortcut();
    void emptyShortcut();
    void getTag_data();
    void getTag();
    void isNotesURL_data();
    void isNotesURL();
    void copiesAreEqual();
};
