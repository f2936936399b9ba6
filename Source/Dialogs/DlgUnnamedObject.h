#pragma once
// The question for a name when a stored record has none: it lists the
// record's fields so that the user can tell which record it is, and takes a
// name in a line edit. Accepted with a name, or rejected to skip the record.

#include <QDialog>

class DataSet;
class DBInterface;
class QLineEdit;

// The kind of record the dialog shows.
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
    // The record is read only while the dialog is built; not owned.
    DlgUnnamedObject(QWidget* pParent, DBInterface* pDBInterface, DataSet* pDataSet, UNNAMED_OBJECTS_TYPE eType);
    ~DlgUnnamedObject() override;

    QString getName() const;
    QLineEdit* getNameEdit() const { return pNameEdit; }

private:
    QLineEdit* pNameEdit = nullptr; // Owned (Qt child).
};
