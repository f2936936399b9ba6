#pragma once

#include <QObject>

// The mapping-file chooser on temporary mapping-file directories: its
// entries, the preselection by the views that exist, its results, its size,
// and no mapping file at all.
class TestSelectMappingFileDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entriesAndPreselection();
    void doubleClickEndsWith1024();
    void sizeIsKept();
    void withoutMappingFiles_data();
    void withoutMappingFiles();
};
