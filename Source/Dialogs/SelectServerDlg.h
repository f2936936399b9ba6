#pragma once
// Lets the user pick one of the Notes servers the session knows. The server
// names come from the caller (NotesInterface::getServerNames); the dialog
// keeps no size of its own. Controls sit at fixed positions; a resize keeps
// the buttons at the right edge and stretches the list.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QResizeEvent;

class SelectServerDlg : public QDialog
{
    Q_OBJECT

public:
    SelectServerDlg(QWidget* pParent, const QStringList& strListServerNames);
    ~SelectServerDlg() override = default;

    // The first selected entry; empty when nothing is selected.
    QString getSelectedServer() const;

    QListWidget* getServerList() const { return pServerList; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }
    QLabel* getServerLabel() const { return pServerLabel; }

public slots:
    void accept() override;
    void reject() override;
    // OK is enabled exactly while an entry is selected.
    void selectHdl();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void arrangeControls();

    QLabel* pServerLabel = nullptr;
    QListWidget* pServerList = nullptr;
    QPushButton* pOKButton = nullptr;
    QPushButton* pCancelButton = nullptr;
};
