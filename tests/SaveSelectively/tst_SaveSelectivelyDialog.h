#pragma once
// The "Database Changed" dialog: its pending list per kind, the details of
// a kind, saving chosen entries (the lists filled again, the dialog ending
// when nothing is left), the buttons' results and its layout.

#include <QObject>
#include <QString>

#include <memory>

#include "Databases/Databases.h"

class TestSaveSelectivelyDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pendingRows_data();
    void pendingRows();
    void detailRows_data();
    void detailRows();
    void titleDetails();
    void savingChosenEntriesUntilNothingIsLeft();
    void entriesThatCannotBeStoredStayPending();
    void anXMLFileIsOnlyBrowsed();
    void buttonsAnswer_data();
    void buttonsAnswer();
    void detailsOpenAndClose();
    void withoutDatabase();

private:
    QString strFile;
    std::unique_ptr<Databases> pDatabases;
};
