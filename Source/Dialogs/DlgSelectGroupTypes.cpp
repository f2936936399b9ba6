#include "Dialogs/DlgSelectGroupTypes.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QVBoxLayout>

namespace
{
QString sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgSelectGroupTypes/size");
}
} // namespace

DlgSelectGroupTypes::DlgSelectGroupTypes(QWidget* pParent, OrganizationDB* pNewOrgaDB)
    : QDialog(pParent), pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Highlight Workgroup Types"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(tr("Workgroup types of the database:"), this));
    pListWidget = new QListWidget(this);
    pLayout->addWidget(pListWidget);
    if (pOrgaDB)
        pOrgaDB->addWorkgroupTypes(pListWidget, true);
    else
        QM_LOG_NULL(pOrgaDB);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
    resize(QSettings().value(sizeKey(), QSize(320, 300)).toSize());
    QM_GUARD_END_VOID
}

DlgSelectGroupTypes::~DlgSelectGroupTypes()
{
    try
    {
        QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}
