#pragma once
// Records without a name in a loaded XML file: the user names them in the
// unnamed-object dialog (and the name survives a save), or drops them (also
// by OK with nothing typed); a dropped one is left out without a question
// about the IBM Notes client.

#include <QObject>

class TestUnnamedRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unnamedMaterialIsNamedAndSaved_data();
    void unnamedMaterialIsNamedAndSaved();
    void unnamedServerIsNamed_data();
    void unnamedServerIsNamed();
    void droppedPersonOfAnXMLFileAsksNothingMore();
    void unnamedRoleWithAParameter_data();
    void unnamedRoleWithAParameter();
};
