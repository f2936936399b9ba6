#pragma once
// The question a loader asks for a stored record that has no name. It lists
// the record's stored fields and their values so that the user can tell which
// record it is; the user types a name or picks one of the values (Ok), or
// drops the record (Cancel: the delete button, Esc or the close button).

#include <QDialog>

class DataSet;
class DBInterface;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The kind of record the dialog asks about.
enum UNNAMED_OBJECTS_TYPE
{
    UOT_DEPARTMENT = 0,
    UOT_PERSON = 1,
    UOT_WORKGROUP = 2,
    UOT_ROLE = 3,
    UOT_MATERIAL = 4,
    UOT_SERVER = 5
};

class DlgUnnamedObject : public QDialog
{
    Q_OBJECT

public:
    // The parent is always the main window; the interface is not used; the
    // record is not owned and may be null.
    DlgUnnamedObject(QWidget* pParent, DBInterface* pDBInterface, DataSet* pDataSet, UNNAMED_OBJECTS_TYPE eType);
    ~DlgUnnamedObject() override = default;

    QString getName() const;

    QLineEdit* getNameEdit() const { return pNameEdit; }
    QListWidget* getFieldList() const { return pFieldList; }
    QListWidget* getValueList() const { return pValueList; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getDeleteButton() const { return pDeleteButton; }
    QLabel* getQuestionLabel() const { return pQuestionLabel; }

public slots:
    // exec answers QMessageBox::Ok after "&OK", QMessageBox::Cancel otherwise.
    void accept() override;
    void reject() override;
    void editModifiedHdl(const QString& strText);
    void fieldSelectHdl();
    void fieldValueSelectHdl();

private:
    void setStrings(UNNAMED_OBJECTS_TYPE eType);
    void fillFields(const QStringList& strListFieldsAndTypes);
    void insertTextListInListBox(QListWidget* pListWidget, const QString& strFieldName, bool bQuoted);

    DataSet* pDataSet = nullptr; // Not owned.
    QLabel* pQuestionLabel = nullptr;
    QLabel* pIconLabel = nullptr;
    QLineEdit* pNameEdit = nullptr;
    QGroupBox* pInfoBox = nullptr;
    QListWidget* pFieldList = nullptr;
    QListWidget* pValueList = nullptr;
    QPushButton* pDeleteButton = nullptr;
    QPushButton* pOKButton = nullptr;
};
