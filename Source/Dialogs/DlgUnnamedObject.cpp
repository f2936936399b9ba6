#include "Dialogs/DlgUnnamedObject.h"

#include "DBInterfaces/DataSet.h"
#include "log4cxx/LogMacros.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

DlgUnnamedObject::DlgUnnamedObject(QWidget* pParent, DBInterface*, DataSet* pDataSet, UNNAMED_OBJECTS_TYPE eType)
    : QDialog(pParent)
{
    QM_GUARD_BEGIN
    QString strKind;
    switch (eType)
    {
    case UOT_DEPARTMENT:
        strKind = tr("department");
        break;
    case UOT_PERSON:
        strKind = tr("person");
        break;
    case UOT_WORKGROUP:
        strKind = tr("workgroup");
        break;
    case UOT_ROLE:
        strKind = tr("role");
        break;
    case UOT_MATERIAL:
        strKind = tr("material resource");
        break;
    case UOT_SERVER:
        strKind = tr("server");
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eType: %1").arg(int(eType)));
        break;
    }
    setWindowTitle(tr("Unnamed Object"));
    QVBoxLayout* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(tr("A %1 without a name was found. Its fields:").arg(strKind), this));
    QListWidget* pFields = new QListWidget(this);
    if (pDataSet)
        pFields->addItems(pDataSet->getAllFields());
    pLayout->addWidget(pFields);
    pLayout->addWidget(new QLabel(tr("Name:"), this));
    pNameEdit = new QLineEdit(this);
    pLayout->addWidget(pNameEdit);
    QDialogButtonBox* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
    QM_GUARD_END_VOID
}

DlgUnnamedObject::~DlgUnnamedObject() = default;

QString DlgUnnamedObject::getName() const
{
    return pNameEdit ? pNameEdit->text().trimmed() : QString();
}
