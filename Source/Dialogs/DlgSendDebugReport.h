#pragma once
// Asks at shut-down, after errors were logged, whether the log shall be
// sent to the developers, and lets the user look at the log first. exec
// answers QMessageBox::Yes (send), QMessageBox::No (do not send) or 0 when
// the dialog was closed (the close of the application is cancelled).

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class DlgSendDebugReport : public QDialog
{
    Q_OBJECT

public:
    // No parent, whatever is passed.
    DlgSendDebugReport(QWidget* pParent, const QString& strLogFile);
    ~DlgSendDebugReport() override = default;

    QLabel* getMessageLabel() const { return pMessageLabel; }
    QPushButton* getYesButton() const { return pYesButton; }
    QPushButton* getNoButton() const { return pNoButton; }
    QPushButton* getShowLogButton() const { return pShowLogButton; }

public slots:
    void buttonYesHdl();
    void buttonNoHdl();
    void showLogHdl();

private:
    QString strLogFile;
    QLabel* pMessageLabel = nullptr;
    QLabel* pIconLabel = nullptr;
    QPushButton* pYesButton = nullptr;
    QPushButton* pNoButton = nullptr;
    QPushButton* pShowLogButton = nullptr;
};
