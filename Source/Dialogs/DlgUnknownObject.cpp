/*
 * Walks one unmatched name through a small form and turns the answer into a dialog result. The
 * constructor builds four label and edit rows, sets the texts of the kind, then splits the name
 * over the rows; getObjectName() joins them again when accept() needs the name. What a row means
 * depends on eType, so the switches that fill, check, join and create must agree on it. accept()
 * first looks for an existing item under the edited name and turns to createItem() when there is
 * none. The database does the lookups and holds the path delimiters, and without it nothing can be
 * found or created.
 */
#include "Dialogs/DlgUnknownObject.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace
{
// The fallback lets a name be split and joined without a database. fillEditFields() and
// getObjectName() must both take the delimiter from here, or a path would not come back as it went
// in.
QChar departmentDelimiter(const OrganizationDB* pOrgaDB)
{
    return pOrgaDB ? pOrgaDB->getDepartmentPathDelimiter() : QLatin1Char('\\');
}

QChar roleDelimiter(const OrganizationDB* pOrgaDB)
{
    return pOrgaDB ? pOrgaDB->getRolePathDelimiter() : QLatin1Char('/');
}

// The full names of a person's name field: split at ';', each trimmed,
// empty parts dropped ("A;;B" is two names, not three).
QStringList fullNamesOf(const QString& strField)
{
    QStringList strListFullNames = strField.split(QLatin1Char(';'));
    // Trimming has to come before the removal: in "A; ;B" the middle part is a blank, which counts
    // as empty once it is trimmed.
    Functions::trim(&strListFullNames, QLatin1Char(' '));
    Functions::removeEmptyEntries(&strListFullNames);
    return strListFullNames;
}
} // namespace

// The widgets must exist before setStrings() and fillEditFields(), which write to them without a
// null check. OK starts enabled even for an empty name, since editModifiedHdl() first runs on
// typing; createItem() therefore checks the required fields itself.
DlgUnknownObject::DlgUnknownObject(QWidget* pParent, OrganizationDB* pNewOrgaDB, UNKNOWN_OBJECT_TYPES eNewType,
                                   const QString& strName)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , eType(eNewType)
    , pOrgaDB(pNewOrgaDB)
    , strOriginalName(strName)
{
    QM_GUARD_BEGIN
    setFixedSize(402, 254);

    pQuestionLabel = new QLabel(this);
    pQuestionLabel->setWordWrap(true);
    pQuestionLabel->setGeometry(14, 10, 379, 36);

    pGroupBox = new QGroupBox(this);
    pGroupBox->setGeometry(11, 43, 379, 134);
    // The y positions are those of the dialog, not of the group box: labels and edits are children
    // of the dialog and are created after the box, so that they are drawn on top of it.
    const int aiRows[4] = {62, 90, 118, 146};
    for (int i = 0; i < 4; ++i)
    {
        apLabels[i] = new QLabel(this);
        apLabels[i]->setGeometry(18, aiRows[i], 96, 16);
        apEdits[i] = new QLineEdit(this);
        apEdits[i]->setGeometry(119, aiRows[i], 266, 20);
    }

    pTryNewSpelling = new QCheckBox(tr("Try the new spelling"), this);
    pTryNewSpelling->setGeometry(12, 192, 250, 20);
    pGenerate = new QCheckBox(this);
    pGenerate->setGeometry(12, 215, 290, 23);

    pCancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pCancelButton->setGeometry(308, 189, 71, 23);
    // Without this the button would become the default while it has the focus, and Return would
    // cancel.
    pCancelButton->setAutoDefault(false);
    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pOKButton->setGeometry(308, 221, 71, 23);
    pOKButton->setDefault(true);

    setStrings();
    fillEditFields(strName);

    connect(pCancelButton, &QPushButton::clicked, this, &DlgUnknownObject::reject);
    connect(pOKButton, &QPushButton::clicked, this, &DlgUnknownObject::accept);
    // textEdited reports typing alone, not setText(), so filling the rows from code does not touch
    // the buttons.
    for (QLineEdit* pEdit : apEdits)
        connect(pEdit, &QLineEdit::textEdited, this, &DlgUnknownObject::editModifiedHdl);
    QM_GUARD_END_VOID
}

// Gives null for an index outside 0 to 3, so a caller with a computed index has to check the
// result.
QLineEdit* DlgUnknownObject::getEdit(int iIndex) const
{
    return iIndex >= 0 && iIndex < 4 ? apEdits[iIndex] : nullptr;
}

// Runs once, from the constructor. It also decides which rows are visible, and the hidden state of
// the two check boxes is read again in accept().
void DlgUnknownObject::setStrings()
{
    QM_GUARD_BEGIN
    // Texts of the kind; rows without a label text have their edit hidden,
    // the material resource hides whole rows.
    auto hideEdit = [this](int i) { apEdits[i]->hide(); };
    auto hideRow = [this](int i) {
        apLabels[i]->hide();
        apEdits[i]->hide();
    };
    int iFocus = 0;
    switch (eType)
    {
    case UNKNOWN_OBJECT_DEPARTMENT:
        setWindowTitle(tr("Unknown Department"));
        pQuestionLabel->setText(tr("Shall a data set for this department be created?"));
        pGenerate->setText(tr("Generate missing departments automatically"));
        apLabels[0]->setText(tr("Dept. path:"));
        apLabels[1]->setText(tr("Department name:"));
        hideEdit(2);
        hideEdit(3);
        pGroupBox->setTitle(tr(" This department is not defined: "));
        // Row 0 holds the path of the parent; the name, which is the part that must be filled,
        // stands in row 1.
        iFocus = 1;
        break;
    case UNKNOWN_OBJECT_PERSON:
    case UNKNOWN_OBJECT_PERSON_NAMES_ONLY:
        setWindowTitle(tr("Unknown Person"));
        pQuestionLabel->setText(tr("Shall a data set for this person be created?"));
        pGenerate->setText(tr("Generate missing persons automatically"));
        apLabels[0]->setText(tr("User name:"));
        apLabels[1]->setText(tr("First name(s):"));
        apLabels[2]->setText(tr("Middle initial:"));
        apLabels[3]->setText(tr("Last name:"));
        pGroupBox->setTitle(tr(" This person is not defined: "));
        // With both boxes hidden accept() skips the spelling search and leaves the database's
        // generate setting alone. It asks isHidden(), which reports an explicit hide() whether or
        // not the dialog itself is on screen.
        if (eType == UNKNOWN_OBJECT_PERSON_NAMES_ONLY)
        {
            pTryNewSpelling->hide();
            pGenerate->hide();
        }
        break;
    case UNKNOWN_OBJECT_WORKGROUP:
        setWindowTitle(tr("Unknown Workgroup"));
        pQuestionLabel->setText(tr("Shall a data set for this workgroup be created?"));
        pGenerate->setText(tr("Generate missing workgroups automatically"));
        apLabels[0]->setText(tr("Workgroup name:"));
        hideEdit(1);
        hideEdit(2);
        hideEdit(3);
        pGroupBox->setTitle(tr(" This workgroup is not yet defined: "));
        break;
    case UNKNOWN_OBJECT_ROLE:
        setWindowTitle(tr("Unknown Role"));
        pQuestionLabel->setText(tr("Shall a data set for this role be created?"));
        pGenerate->setText(tr("Generate missing roles automatically"));
        apLabels[0]->setText(tr("Role name:"));
        apLabels[1]->setText(tr("Parameter:"));
        hideEdit(2);
        hideEdit(3);
        pGroupBox->setTitle(tr(" This role is not yet defined: "));
        break;
    case UNKNOWN_OBJECT_MATERIAL:
        setWindowTitle(tr("Unknown Material Resource"));
        pQuestionLabel->setText(tr("Shall a data set for this material resource be created?"));
        pGenerate->setText(tr("Generate missing material resources automatically"));
        apLabels[0]->setText(tr("Name:"));
        hideRow(1);
        hideRow(2);
        hideRow(3);
        pGroupBox->setTitle(tr(" This material resource is not defined: "));
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eType: %1").arg(eType));
        break;
    }
    apEdits[iFocus]->setFocus();
    QM_GUARD_END_VOID
}

// Takes the name apart in the way getObjectName() puts it together. Rows that a kind does not use
// stay empty.
void DlgUnknownObject::fillEditFields(const QString& strName)
{
    QM_GUARD_BEGIN
    switch (eType)
    {
    case UNKNOWN_OBJECT_DEPARTMENT:
    {
        // Split at the last delimiter, which stays at the end of the path: with '\' as delimiter
        // "A\B\C" gives "A\B\" in row 0 and "C" in row 1. A name without a delimiter is a
        // department without a path and goes to row 1 alone.
        const QChar d = departmentDelimiter(pOrgaDB);
        const int iLast = strName.lastIndexOf(d);
        if (iLast >= 0)
        {
            apEdits[0]->setText(strName.left(iLast + 1));
            apEdits[1]->setText(strName.mid(iLast + 1));
        }
        else
            apEdits[1]->setText(strName);
        break;
    }
    case UNKNOWN_OBJECT_PERSON:
    case UNKNOWN_OBJECT_PERSON_NAMES_ONLY:
    {
        // Row 0 keeps the whole name, hierarchy included, because lookup and creation use it. The
        // other rows are a proposal made from the part before the first '/': "Ann B.
        // Lee/Sales/Acme" gives "Ann", "B." and "Lee".
        apEdits[0]->setText(strName);
        const QString strNames = strName.section(QLatin1Char('/'), 0, 0);
        // Keeping empty parts means the list has at least one entry even for an empty name, which
        // last() below requires.
        const QStringList strListSections = strNames.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        const int n = strListSections.count();
        apEdits[3]->setText(strListSections.last().trimmed());
        // A single word is taken as the last name, so "Lee" leaves the first name empty.
        if (n > 1)
            apEdits[1]->setText(strListSections.first().trimmed());
        if (n >= 3)
        {
            QStringList strListMiddle;
            for (int i = 1; i < n - 1; ++i)
                strListMiddle.append(strListSections.at(i).trimmed());
            // Double blanks leave empty parts in the middle: "Ann  B. Lee" splits into "Ann", "",
            // "B." and "Lee", the join gives " B.", and the leading blank is then erased.
            QString strMiddle = strListMiddle.join(QLatin1Char(' '));
            Functions::eraseLeadingChars(&strMiddle, QLatin1Char(' '));
            apEdits[2]->setText(strMiddle);
        }
        break;
    }
    case UNKNOWN_OBJECT_WORKGROUP:
    case UNKNOWN_OBJECT_MATERIAL:
        apEdits[0]->setText(strName);
        break;
    case UNKNOWN_OBJECT_ROLE:
    {
        // Split at the first delimiter, unlike a department, and the delimiter is dropped: with
        // '/' the name "Reviewer/EU/North" becomes the role "Reviewer" with the parameter
        // "EU/North". Further delimiters belong to the parameter.
        const QChar r = roleDelimiter(pOrgaDB);
        const int iFirst = strName.indexOf(r);
        if (iFirst >= 0)
        {
            apEdits[0]->setText(strName.left(iFirst));
            apEdits[1]->setText(strName.mid(iFirst + 1));
        }
        else
            apEdits[0]->setText(strName);
        break;
    }
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eType: %1").arg(eType));
        break;
    }
    QM_GUARD_END_VOID
}

// Typing in any row leads here, but the key row alone decides: row 1 for a department, row 0 for
// the other kinds. A blank counts as filled, as the text is not trimmed.
void DlgUnknownObject::editModifiedHdl()
{
    QM_GUARD_BEGIN
    const int iKey = eType == UNKNOWN_OBJECT_DEPARTMENT ? 1 : 0;
    const bool bFilled = !apEdits[iKey]->text().isEmpty();
    switch (eType)
    {
    case UNKNOWN_OBJECT_DEPARTMENT:
    case UNKNOWN_OBJECT_PERSON:
    case UNKNOWN_OBJECT_WORKGROUP:
    case UNKNOWN_OBJECT_ROLE:
    case UNKNOWN_OBJECT_MATERIAL:
        // This also brings back the box that accept() disables after a failed search, since a
        // changed text is worth a new try.
        pTryNewSpelling->setEnabled(bFilled);
        pOKButton->setEnabled(bFilled);
        break;
    case UNKNOWN_OBJECT_PERSON_NAMES_ONLY:
        pOKButton->setEnabled(bFilled);
        break;
    default:
        pTryNewSpelling->setEnabled(true);
        pOKButton->setEnabled(true);
        break;
    }
    QM_GUARD_END_VOID
}

// Joins the rows to the name used for lookups, and for creating a department. Trailing blanks are
// erased, except for persons: their field may list several names, which fullNamesOf() trims one by
// one.
QString DlgUnknownObject::getObjectName() const
{
    QM_GUARD_BEGIN
    QString strResult;
    switch (eType)
    {
    case UNKNOWN_OBJECT_DEPARTMENT:
    {
        // The path may end with the delimiter or not: "A\B\" and "A\B" with the name "C" both give
        // "A\B\C". With an empty path the name stands alone, without a leading delimiter.
        const QChar d = departmentDelimiter(pOrgaDB);
        QString strPath = apEdits[0]->text();
        if (strPath.isEmpty())
            strResult = apEdits[1]->text();
        else
        {
            Functions::eraseTrailingChars(&strPath, d);
            strResult = strPath + d + apEdits[1]->text();
        }
        break;
    }
    case UNKNOWN_OBJECT_PERSON:
    case UNKNOWN_OBJECT_PERSON_NAMES_ONLY:
        return apEdits[0]->text();
    case UNKNOWN_OBJECT_WORKGROUP:
    case UNKNOWN_OBJECT_MATERIAL:
        strResult = apEdits[0]->text();
        break;
    case UNKNOWN_OBJECT_ROLE:
    {
        // An empty parameter gives the bare role name without a delimiter. Otherwise delimiters at
        // the end are dropped first, so "Reviewer" with "EU/" becomes "Reviewer/EU".
        QString strParameter = apEdits[1]->text();
        if (strParameter.isEmpty())
            strResult = apEdits[0]->text();
        else
        {
            const QChar r = roleDelimiter(pOrgaDB);
            Functions::eraseTrailingChars(&strParameter, r);
            strResult = apEdits[0]->text() + r + strParameter;
        }
        break;
    }
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eType: %1").arg(eType));
        return QString();
    }
    Functions::eraseTrailingChars(&strResult, QLatin1Char(' '));
    return strResult;
    QM_GUARD_END(QString())
}

// Rows 1 to 3 hold parts of a name for the two person kinds alone. For a department row 1 is its
// name and for a role its parameter, so this getter and the two below are of use for persons only.
QString DlgUnknownObject::getFirstNames() const
{
    return apEdits[1]->text();
}

QString DlgUnknownObject::getMiddleInitial() const
{
    return apEdits[2]->text();
}

QString DlgUnknownObject::getLastName() const
{
    return apEdits[3]->text();
}

// An empty name or a missing database counts as not found, so accept() goes on to createItem(),
// which tells the user about an empty required field. For persons one hit is enough: a field with
// two names counts as known when either of them is.
bool DlgUnknownObject::existsUnderName(const QString& strName) const
{
    if (!pOrgaDB || strName.isEmpty())
        return false;
    switch (eType)
    {
    case UNKNOWN_OBJECT_DEPARTMENT:
        return pOrgaDB->getDepartmentBySortKey(strName) != nullptr;
    case UNKNOWN_OBJECT_PERSON:
    case UNKNOWN_OBJECT_PERSON_NAMES_ONLY:
        // Any of the full names the field lists.
        for (const QString& strFullName : fullNamesOf(strName))
            if (pOrgaDB->getPersonByFullName(strFullName, true))
                return true;
        return false;
    case UNKNOWN_OBJECT_WORKGROUP:
        return pOrgaDB->getWorkgroupByName(strName) != nullptr;
    case UNKNOWN_OBJECT_ROLE:
        return pOrgaDB->getRoleByName(strName) != nullptr;
    case UNKNOWN_OBJECT_MATERIAL:
        return pOrgaDB->getMaterialByName(strName) != nullptr;
    default:
        return false;
    }
}

// The order matters: the requested spelling search, then the check for an existing item, then the
// creation. A failed search is the one path that keeps the dialog open; the others end in done().
void DlgUnknownObject::accept()
{
    QM_GUARD_BEGIN
    if (!pTryNewSpelling->isHidden() && pTryNewSpelling->isChecked())
    {
        if (existsUnderName(getObjectName()))
        {
            done(QMessageBox::Ok);
            return;
        }
        QString strText;
        switch (eType)
        {
        case UNKNOWN_OBJECT_DEPARTMENT:
            strText = tr("The department is still unknown!");
            break;
        case UNKNOWN_OBJECT_WORKGROUP:
            strText = tr("The workgroup is still unknown!");
            break;
        case UNKNOWN_OBJECT_ROLE:
            strText = tr("The role is still unknown!");
            break;
        case UNKNOWN_OBJECT_MATERIAL:
            strText = tr("The material resource is still unknown!");
            break;
        default:
            strText = tr("The person is still unknown!");
            break;
        }
        Prompter::warning(this, tr("Quillmont"), strText, QMessageBox::Ok);
        // Unchecked, so that the next OK goes on to the creation instead of repeating the same
        // search. The box stays disabled until the text is edited.
        pTryNewSpelling->setChecked(false);
        pTryNewSpelling->setEnabled(false);
        pGenerate->setEnabled(true);
        return;
    }
    // The test relies on the department being the first and the material the last value of the
    // enum. A kind added after the material would be turned away here.
    if (eType < UNKNOWN_OBJECT_DEPARTMENT || eType > UNKNOWN_OBJECT_MATERIAL)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eType: %1").arg(eType));
        done(QMessageBox::Ok);
        return;
    }
    // A name edited into one that exists is that item, as with the new
    // spelling: nothing is created a second time and the caller keeps it.
    if (eType != UNKNOWN_OBJECT_PERSON_NAMES_ONLY && existsUnderName(getObjectName()))
    {
        done(QMessageBox::Ok);
        return;
    }
    // A refusal closes the dialog too, even when just a required field was empty. The result 0
    // differs from both Ok and Cancel, so the caller can tell a refused creation from a dropped
    // name.
    if (!createItem())
    {
        done(0);
        return;
    }
    // Set after a successful creation, so Cancel, a refusal or a name that exists leaves the
    // setting as it was, and the creation just done still ran under the old one. The dialog
    // switches it on but not off again.
    if (eType != UNKNOWN_OBJECT_PERSON_NAMES_ONLY && pOrgaDB && !pGenerate->isHidden() && pGenerate->isChecked())
        pOrgaDB->setGenerateMissing(true);
    done(QMessageBox::Ok);
    QM_GUARD_END_VOID
}

// Checks the required field, then the right to create, and creates last. False means that no item
// was made, and accept() then answers 0.
bool DlgUnknownObject::createItem()
{
    QString strMissing;
    switch (eType)
    {
    case UNKNOWN_OBJECT_DEPARTMENT:
        if (apEdits[1]->text().isEmpty())
            strMissing = tr("There must be a name given for this department.");
        break;
    case UNKNOWN_OBJECT_PERSON:
    case UNKNOWN_OBJECT_PERSON_NAMES_ONLY:
        // Either name will do here: the message comes when both the user name and the last name
        // are empty.
        if (apEdits[0]->text().isEmpty() && apEdits[3]->text().isEmpty())
            strMissing = tr("There must be a full name / family name given for this person.");
        break;
    case UNKNOWN_OBJECT_WORKGROUP:
        if (apEdits[0]->text().isEmpty())
            strMissing = tr("There must be a name given for this workgroup.");
        break;
    case UNKNOWN_OBJECT_ROLE:
        if (apEdits[0]->text().isEmpty())
            strMissing = tr("There must be a name given for this role.");
        break;
    case UNKNOWN_OBJECT_MATERIAL:
        if (apEdits[0]->text().isEmpty())
            strMissing = tr("There must be a name given for this material resource.");
        break;
    }
    if (!strMissing.isEmpty())
    {
        Prompter::information(this, tr("Quillmont"), strMissing, QMessageBox::Ok);
        return false;
    }
    // This has to stand before the checks of the database and its rights, because collecting names
    // writes nothing and must work without either.
    if (eType == UNKNOWN_OBJECT_PERSON_NAMES_ONLY)
        return true;
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    if (!pOrgaDB->isCreatingAllowed())
    {
        Prompter::information(this, tr("Quillmont"), tr("You are not allowed to create items in this database."),
                              QMessageBox::Ok);
        return false;
    }
    switch (eType)
    {
    case UNKNOWN_OBJECT_DEPARTMENT:
        // Through the database's creation, so that the new department is
        // linked below its parent (missing parents offered) also after the
        // database has loaded, when no relation pass runs any more.
        return pOrgaDB->createADepartment(getObjectName(), false, QString(), true, false, this, QString()) !=
               nullptr;
    case UNKNOWN_OBJECT_PERSON:
    {
        if (apEdits[0]->text().isEmpty())
            return true;
        // The field may list several full names, and one person gets them all: "Ann Lee/Acme; A.
        // Lee" makes one item with two names.
        Person* pPerson = new Person(pOrgaDB, apEdits[1]->text(), apEdits[2]->text(), apEdits[3]->text(),
                                     fullNamesOf(apEdits[0]->text()), nullptr, nullptr, false, false, 3);
        // When the insertion is refused the person is still owned here and must be deleted. After
        // a success the database holds it, and this dialog must not delete it.
        if (!pOrgaDB->insertPersonSorted(pPerson, false, true))
        {
            delete pPerson;
            return false;
        }
        // Marked, or the next save would not write the new person.
        pPerson->setNew();
        pPerson->setDirty();
        return true;
    }
    case UNKNOWN_OBJECT_WORKGROUP:
        return pOrgaDB->createAWorkgroup(apEdits[0]->text(), QStringList(), 99, QString(), nullptr, true, false) !=
               nullptr;
    case UNKNOWN_OBJECT_ROLE:
    {
        QString strParameter = apEdits[1]->text();
        // Name and parameter are handed over separately, so a delimiter typed in front is removed:
        // "/EU" becomes "EU".
        Functions::eraseLeadingChars(&strParameter, roleDelimiter(pOrgaDB));
        return pOrgaDB->createARole(apEdits[0]->text(), strParameter, QString(), this) != nullptr;
    }
    case UNKNOWN_OBJECT_MATERIAL:
        return pOrgaDB->createAMaterial(apEdits[0]->text(), QStringList(), QString(), 0.0, QString(), pAppWin) !=
               nullptr;
    // Not reached through accept(), which turns away values outside the enum; the names-only kind
    // has already returned above.
    default:
        return true;
    }
}

// Esc and the close box come here as well. Without the override they would give QDialog's own code
// for a rejection, which is 0 and here stands for a refused OK.
void DlgUnknownObject::reject()
{
    done(QMessageBox::Cancel);
}
