#pragma once
// The question for a name that no item of the expected kind carries, asked
// while the database resolves a list of names (memberships, managers,
// holders, pasted and dropped items). The user creates the item under the
// shown or corrected name, tries a corrected spelling that names an existing
// item, drops the name (Cancel), or lets every further missing name of the
// run be created without asking (the generate box).

#include <QDialog>

class OrganizationDB;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

enum UNKNOWN_OBJECT_TYPES
{
    UNKNOWN_OBJECT_DEPARTMENT = 0,
    UNKNOWN_OBJECT_PERSON = 1,
    // A person whose names are only collected; nothing is created.
    UNKNOWN_OBJECT_PERSON_NAMES_ONLY = 2,
    UNKNOWN_OBJECT_WORKGROUP = 3,
    UNKNOWN_OBJECT_ROLE = 4,
    UNKNOWN_OBJECT_MATERIAL = 5
};

class DlgUnknownObject : public QDialog
{
    Q_OBJECT

public:
    // The database is not owned.
    DlgUnknownObject(QWidget* pParent, OrganizationDB* pOrgaDB, UNKNOWN_OBJECT_TYPES eType, const QString& strName);
    ~DlgUnknownObject() override = default;

    // The name as edited: a department's path and name joined by the
    // department path delimiter, a role's name and parameter by the role
    // path delimiter. Read after the result QMessageBox::Ok.
    QString getObjectName() const;
    QString getFirstNames() const;
    QString getMiddleInitial() const;
    QString getLastName() const;

    QLineEdit* getEdit(int iIndex) const;
    QCheckBox* getTryNewSpellingBox() const { return pTryNewSpelling; }
    QCheckBox* getGenerateBox() const { return pGenerate; }
    QPushButton* getOKButton() const { return pOKButton; }
    QPushButton* getCancelButton() const { return pCancelButton; }
    QLabel* getQuestionLabel() const { return pQuestionLabel; }
    QGroupBox* getGroupBox() const { return pGroupBox; }

public slots:
    // exec answers QMessageBox::Ok after a creation or a found spelling,
    // 0 after a refused OK, QMessageBox::Cancel after Cancel, Esc or close.
    void accept() override;
    void reject() override;
    void editModifiedHdl();

private:
    void setStrings();
    void fillEditFields(const QString& strName);
    bool existsUnderName(const QString& strName) const;
    bool createItem();

    UNKNOWN_OBJECT_TYPES eType;
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QString strOriginalName;
    QLabel* pQuestionLabel = nullptr;
    QLabel* apLabels[4] = {nullptr, nullptr, nullptr, nullptr};
    QLineEdit* apEdits[4] = {nullptr, nullptr, nullptr, nullptr};
    QCheckBox* pTryNewSpelling = nullptr;
    QCheckBox* pGenerate = nullptr;
    QPushButton* pCancelButton = nullptr;
    QPushButton* pOKButton = nullptr;
    QGroupBox* pGroupBox = nullptr;
};
