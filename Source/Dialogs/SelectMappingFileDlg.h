#pragma once
// Lets the user pick the mapping file for a Notes database that is not a
// standard organisation database. The files of the mapping-file directory
// are listed by title; the one whose views fit the database best is
// preselected. Ends with 1 (OK), 1024 (double click), 0 (Cancel) or
// 0x400000 when there is no mapping file at all (bMappingFilesFound false:
// callers then do not run it).

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QResizeEvent;

class SelectMappingFileDlg : public QDialog
{
    Q_OBJECT

public:
    // strDatabase: a local path, or a server and a path joined by "!!".
    SelectMappingFileDlg(QWidget* pParent, const QString& strDatabase);
    ~SelectMappingFileDlg() override;

    // The full path of the chosen file; empty when nothing is selected.
    QString getMappingFile();
    bool getMappingFileTitles();
    static QString getMappingFileTitle(const QString& strPath);
    void highlightMostLikely(const QString& strDatabase);

    QListWidget* getFileList() const { return pFileList; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }
    QLabel* getLabel() const { return pLabel; }

    bool bMappingFilesFound = true;

public slots:
    void fileSelectHdl();
    void fileDoubleClickHdl(QListWidgetItem* pItem);
    void reject() override;
    void accept() override;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    static QString sizeKey();
    // "Title    -    [file.fil]", or the bare name for an empty title.
    static QString entryText(const QString& strDirectory, const QString& strFileName);

    QListWidget* pFileList = nullptr;
    QLabel* pLabel = nullptr;
    QPushButton* pCancelButton = nullptr;
    QPushButton* pOKButton = nullptr;
};
