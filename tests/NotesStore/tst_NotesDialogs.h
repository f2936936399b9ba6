#pragma once

#include <QObject>

// The small Notes dialogs, driven as the user would: the server chooser,
// the question for the Notes program directory, the mapping-file warning.
class TestNotesDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void serverChooserNeedsASelection();
    void serverChooserLayout();
    void serverChooserAnswers();
    void emptyServerList();
    void programDirectoryOKFollowsTheText();
    void programDirectoryByBrowsing();
    void programDirectoryAnswers();
    void mappingFileWarningDefaults();
    void mappingFileWarningAnswers();
};
