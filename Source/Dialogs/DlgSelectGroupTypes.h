#pragma once
// The modal dialog that chooses the workgroup types whose groups the
// database's document window highlights. Every change of the selection is
// handed to the database at once; Cancel, Escape and the close box give the
// database back the list it held when the dialog opened.

#include <QDialog>
#include <QStringList>

class OrganizationDB;
class QListWidget;
class QPushButton;
class QResizeEvent;

class DlgSelectGroupTypes : public QDialog
{
    Q_OBJECT

public:
    DlgSelectGroupTypes(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~DlgSelectGroupTypes() override;

    // The texts of the selected rows, in the list's selection order.
    QStringList getSelectedEntries() const;
    // Clears the selection, then selects the first row equal to each entry.
    void selectEntries(const QStringList& strListEntries);

    QListWidget* getListWidget() const { return pListWidget; }
    QPushButton* getSelectAllButton() const { return pButtonSelectAll; }
    QPushButton* getDeselectAllButton() const { return pButtonDeselectAll; }
    QPushButton* getResetButton() const { return pButtonReset; }
    QPushButton* getCancelButton() const { return pButtonCancel; }
    QPushButton* getOKButton() const { return pButtonOK; }

    static QString sizeKey();

public slots:
    void reject() override;
    void accept() override;
    void selectHdl();
    void selectAllHdl();
    void deselectHdl();
    void resetHdl();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    // The selection shown at opening, which Reset brings back: the
    // database's list, or every type when that list is empty.
    QStringList strListOpening;
    // The database's own list at opening, which Cancel hands back as it was
    // (an empty list stays empty, so no type is left out later).
    QStringList strListDatabaseOpening;
    QListWidget* pListWidget = nullptr;
    QPushButton* pButtonSelectAll = nullptr;
    QPushButton* pButtonDeselectAll = nullptr;
    QPushButton* pButtonReset = nullptr;
    QPushButton* pButtonCancel = nullptr;
    QPushButton* pButtonOK = nullptr;
};
