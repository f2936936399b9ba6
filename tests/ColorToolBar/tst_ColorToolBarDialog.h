/*
 * Declares the colour dialog's test slots; okStoresAndTheBarFollows runs once for each row its
 * _data slot adds.
 */
#pragma once

#include <QObject>

class TestColorToolBarDialog : public QObject
{
    Q_OBJECT

private slots:
    void listsTheBarsColors();
    void addsAChosenColorOnce();
    void cancelledChooserChangesNothing();
    void removesSelectedRows();
    void okStoresAndTheBarFollows_data();
    void okStoresAndTheBarFollows();
    void cancelLeavesBarAndSettings();
    void sizeIsStored();
};
