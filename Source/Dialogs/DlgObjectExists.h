#pragma once
// The notice that an object being pasted or dropped already exists in the
// receiving database. Its check box lets the user confirm every further
// notice of the same insertion at once: the caller reads it after exec and
// shows no more such notices while the insertion runs.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class DlgObjectExists : public QDialog
{
    Q_OBJECT

public:
    // The parent is always the main window, whatever is passed.
    DlgObjectExists(QWidget* pParent, const QString& strMessage);
    ~DlgObjectExists() override = default;

    // Whether "confirm all" was ticked.
    bool isConfirmAllChecked() const;

    // The one way to tell the user that an object exists already: ends the
    // wait state and shows the notice while *pbAskAgain is true (null:
    // always); ticking "confirm all" clears *pbAskAgain, so that the rest of
    // the insertion is quiet.
    static void report(const QString& strMessage, bool* pbAskAgain);

    QLabel* getMessageLabel() const { return pMessageLabel; }
    QCheckBox* getConfirmAllBox() const { return pConfirmAllBox; }
    QPushButton* getOKButton() const { return pOKButton; }

public slots:
    void accept() override;

private:
    QLabel* pMessageLabel = nullptr;
    QCheckBox* pConfirmAllBox = nullptr;
    QPushButton* pOKButton = nullptr;
};
