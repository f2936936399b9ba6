#pragma once
// Asks for the title of a database that could not be opened, so that it can
// still be listed (an address book typed on the address-book page). Ends
// with 1024 and the typed title, or with 0x400000 and an empty title.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class DlgEditDatabaseTitle : public QDialog
{
    Q_OBJECT

public:
    DlgEditDatabaseTitle(QWidget* pParent, const QString& strDatabase);
    ~DlgEditDatabaseTitle() override = default;

    QString getTitle() const;

    QLineEdit* getTitleEdit() const { return pTitleEdit; }
    QLineEdit* getDatabaseEdit() const { return pDatabaseEdit; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }

public slots:
    void editModifiedHdl(const QString& strText);
    void reject() override;
    void accept() override;

private:
    QLabel* pDatabaseLabel = nullptr;
    QLabel* pExplanationLabel = nullptr;
    QPushButton* pCancelButton = nullptr;
    QPushButton* pOKButton = nullptr;
    QLineEdit* pTitleEdit = nullptr;
    QLineEdit* pDatabaseEdit = nullptr;
};
