// Names of relations that arrive from elsewhere (pasted, dropped, set from a
// list of names): each name must name an item of this database before the
// relation is made. A name that no item carries is offered for creation
// (DlgUnknownObject), or created without a question once the user chose to
// generate missing items; names neither found nor created are dropped. One
// generate answer serves all the lists of one paste or drop: it travels
// between the calls through the caller's bool.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgUnknownObject.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <functional>

// How one kind's list is resolved.
struct UnknownNameRules
{
    UNKNOWN_OBJECT_TYPES eKind;
    bool bRemoveLeadingBlanks;
    // An empty name ends the list (else it is skipped).
    bool bEmptyEndsList;
    // The dialog gets the main window (else the caller's parent).
    bool bMainWindowAsParent;
    std::function<bool(const QString&)> fnFound;
    // A name not found is changed before it is offered (persons lose their team part).
    std::function<QString(const QString&)> fnBeforeOffer;
    std::function<void(const QString&, QWidget*)> fnCreate;
};

QWidget* OrganizationDB::getUnknownNameParent(QWidget* pParent) const
{
    if (pParent)
        return pParent;
    if (ExplorerMDI* pWindow = getExplorerMDI())
        return pWindow;
    return pAppWin;
}

bool OrganizationDB::askForUnknownName(QWidget* pParent, int eKind, const QString& strName, QString* pstrResolved)
{
    AppWin::endWait();
    DlgUnknownObject aDialog(pParent, this, static_cast<UNKNOWN_OBJECT_TYPES>(eKind), strName);
    const int iReturn = aDialog.exec();
    switch (iReturn)
    {
    case 1:
    case QMessageBox::Ok:
        *pstrResolved = aDialog.getObjectName();
        return true;
    case 0:
    case QMessageBox::No:
    case QMessageBox::Cancel:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled iReturn: %1").arg(iReturn));
        return false;
    }
}

// The steps all list forms share; the rules of each kind follow.
QStringList OrganizationDB::resolveUnknownNames(QWidget* pParent, const QStringList& strListNames,
                                                bool* pbGenerateMissing, const UnknownNameRules& rRules)
{
    QStringList strListResult;
    // An empty list leaves the caller's answer alone.
    if (strListNames.isEmpty())
        return strListResult;
    QWidget* pDialogParent = rRules.bMainWindowAsParent ? static_cast<QWidget*>(pAppWin) : getUnknownNameParent(pParent);
    bGenerateMissing = pbGenerateMissing && *pbGenerateMissing;
    for (QString strName : strListNames)
    {
        if (rRules.bRemoveLeadingBlanks)
            Functions::eraseLeadingChars(&strName, QLatin1Char(' '));
        if (strName.isEmpty())
        {
            if (rRules.bEmptyEndsList)
                break;
            continue;
        }
        if (rRules.fnFound(strName))
        {
            strListResult.append(strName);
            continue;
        }
        if (rRules.fnBeforeOffer)
            strName = rRules.fnBeforeOffer(strName);
        if (bGenerateMissing)
        {
            // The name stays whatever the creation answers: the caller's
            // look-up finds nothing for a name that could not be created.
            rRules.fnCreate(strName, pDialogParent);
            strListResult.append(strName);
            continue;
        }
        // The question may set bGenerateMissing for the names after this one.
        QString strResolved;
        if (askForUnknownName(pDialogParent, rRules.eKind, strName, &strResolved))
            strListResult.append(strResolved);
    }
    if (rRules.eKind == UNKNOWN_OBJECT_WORKGROUP)
        reArrangeWorkgroupGraphic();
    if (pbGenerateMissing)
        *pbGenerateMissing = bGenerateMissing;
    bGenerateMissing = false;
    return strListResult;
}

QStringList OrganizationDB::buildOrRemoveUnknownPersons(QWidget* pParent, QStringList strListNames,
                                                        bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    const UnknownNameRules aRules{
        UNKNOWN_OBJECT_PERSON, true, true, false,
        [this](const QString& strName) { return getPersonByFullName(strName, true) != nullptr; },
        [](const QString& strName) { return getNameWithoutTeam(strName); },
        [this](const QString& strName, QWidget* pWidget) { createAPerson(strName, pWidget); }};
    return resolveUnknownNames(pParent, strListNames, pbGenerateMissing, aRules);
    QM_GUARD_END(QStringList())
}

QStringList OrganizationDB::buildOrRemoveUnknownMaterials(QWidget* pParent, QStringList strListNames,
                                                          bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    const UnknownNameRules aRules{
        UNKNOWN_OBJECT_MATERIAL, true, true, false,
        [this](const QString& strName) { return getMaterialByName(strName) != nullptr; }, nullptr,
        [this](const QString& strName, QWidget*) {
            createAMaterial(strName, QStringList(), QString(), 0.0, QString(), pAppWin);
        }};
    return resolveUnknownNames(pParent, strListNames, pbGenerateMissing, aRules);
    QM_GUARD_END(QStringList())
}

QStringList OrganizationDB::buildOrRemoveUnknownRoles(QWidget* pParent, QStringList strListNames,
                                                      bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    const UnknownNameRules aRules{
        UNKNOWN_OBJECT_ROLE, true, true, true,
        [this](const QString& strName) { return getRoleByName(strName) != nullptr; }, nullptr,
        [this](const QString& strName, QWidget* pWidget) {
            // The first part is the role's name, the rest its parameter.
            const QStringList strListParts = strName.split(cRolePathDelimiter, Qt::KeepEmptyParts);
            createARole(strListParts.first(), strListParts.mid(1).join(cRolePathDelimiter), QString(), pWidget);
        }};
    return resolveUnknownNames(pParent, strListNames, pbGenerateMissing, aRules);
    QM_GUARD_END(QStringList())
}

QStringList OrganizationDB::buildOrRemoveUnknownDepartments(QWidget* pParent, QStringList strListNames,
                                                            bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    const UnknownNameRules aRules{
        UNKNOWN_OBJECT_DEPARTMENT, true, true, true,
        [this](const QString& strName) { return getDepartmentBySortKey(strName) != nullptr; }, nullptr,
        [this](const QString& strName, QWidget* pWidget) {
            createADepartment(strName, false, QString(), true, false, pWidget, QString());
        }};
    return resolveUnknownNames(pParent, strListNames, pbGenerateMissing, aRules);
    QM_GUARD_END(QStringList())
}

QStringList OrganizationDB::buildOrRemoveUnknownWorkgroups(QWidget* pParent, QStringList strListNames,
                                                           bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    const UnknownNameRules aRules{
        UNKNOWN_OBJECT_WORKGROUP, false, false, false,
        [this](const QString& strName) {
            // An entry may carry several names of one workgroup.
            return getWorkgroupByNames(QString(), strName.split(QLatin1Char(';'))) != nullptr;
        },
        nullptr, [this](const QString& strName, QWidget*) { createAWorkgroup(strName, QStringList(), 99, QString(), nullptr, false, false); }};
    return resolveUnknownNames(pParent, strListNames, pbGenerateMissing, aRules);
    QM_GUARD_END(QStringList())
}

QStringList OrganizationDB::buildOrRemoveUnknownPersonsAndMaterials(QWidget* pParent, QStringList strListNames,
                                                                    bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    const UnknownNameRules aRules{
        UNKNOWN_OBJECT_PERSON, true, true, true,
        [this](const QString& strName) {
            return getPersonByFullName(strName, true) != nullptr || getMaterialByName(strName) != nullptr;
        },
        nullptr, [this](const QString& strName, QWidget* pWidget) { createAPerson(strName, pWidget); }};
    return resolveUnknownNames(pParent, strListNames, pbGenerateMissing, aRules);
    QM_GUARD_END(QStringList())
}

QString OrganizationDB::buildOrRemoveUnknownPerson(QWidget* pParent, const QString& strName, bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    const QStringList strListResult =
        buildOrRemoveUnknownPersons(pParent, strName.split(QLatin1Char(';'), Qt::KeepEmptyParts), pbGenerateMissing);
    return strListResult.isEmpty() ? QString() : strListResult.first();
    QM_GUARD_END(QString())
}

QString OrganizationDB::buildOrRemoveUnknownMaterial(QWidget* pParent, const QString& strName,
                                                     bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    const QStringList strListResult = buildOrRemoveUnknownMaterials(
        pParent, strName.split(QLatin1Char(';'), Qt::KeepEmptyParts), pbGenerateMissing);
    return strListResult.isEmpty() ? QString() : strListResult.first();
    QM_GUARD_END(QString())
}

QString OrganizationDB::buildOrRemoveUnknownWorkgroup(QWidget* pParent, const QString& strNameIn,
                                                      bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    QWidget* pDialogParent = getUnknownNameParent(pParent);
    QString strName = strNameIn;
    Functions::eraseLeadingChars(&strName, QLatin1Char(' '));
    if (strName.isEmpty())
        return QString();
    bGenerateMissing = pbGenerateMissing && *pbGenerateMissing;
    QString strResult;
    if (getWorkgroupByName(strName))
        strResult = strName;
    else if (bGenerateMissing)
    {
        createAWorkgroup(strName, QStringList(), 99, QString(), nullptr, false, false);
        strResult = strName;
    }
    else
        askForUnknownName(pDialogParent, UNKNOWN_OBJECT_WORKGROUP, strName, &strResult);
    reArrangeWorkgroupGraphic();
    if (pbGenerateMissing)
        *pbGenerateMissing = bGenerateMissing;
    bGenerateMissing = false;
    return strResult;
    QM_GUARD_END(QString())
}

// Arranges an open workgroup graph after workgroups came in from outside.
void OrganizationDB::reArrangeWorkgroupGraphic()
{
    QM_GUARD_BEGIN
    if (WorkgroupGraph* pGraph = getWorkgroupGraph())
        pGraph->reArrange();
    QM_GUARD_END_VOID
}
