#pragma once

#include <QObject>

// The database chooser on a stand-in data directory and server: the listing
// and its order, the rows of every entry type, the OK button with rows and
// typed names, Up and the keys, and the reactions to listing failures.
class TestDlgSelectDB : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void orderOfTheListing_data();
    void orderOfTheListing();
    void localDirectoryListedByTitle();
    void rememberedFileSelectedAfterSorting();
    void everyEntryTypeHasItsRow();
    void semicolonInTitleAndName();
    void directoryRowOpensAndUpReturns();
    void keyTable_data();
    void keyTable();
    void typedNameSelectsItsRowAndOpens();
    void typedXmlAcceptedUnchanged();
    void layoutFollowsTheSize();
    void typedServerPathSwitchesTheServer();
    void typedNetworkPathIsRefused();
    void knownTitlePassesTheFinalCheck();
    void untitledDatabaseIsNotTakenByOK();
    void typedNameDropsTheTitleOfTheRowBefore();
    void neitherFileNorDirectoryIsRefused_data();
    void neitherFileNorDirectoryIsRefused();
    void serverListingReactions_data();
    void serverListingReactions();
    void emptyServerDirectory();
    void localErrorAnsweredNoKeepsTheDirectory();
};
