// The organisation database's services to the departments: re-filing after
// a sort key changed, creation of a department with its missing parents,
// deletion, selection and the one-department rule.

#include "OrganizationDB/OrganizationDB.h"

#include "Browser/Browser.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

// Keeps the department list and the browsers in step with changes to the data. Creating a
// department is the central path: the path text is split into name and parent path, parents are
// found or created by recursion, and the new department is linked, filed in sort order, handed to
// an open graph and reported through somethingChanged. The flag bLoading decides how a department
// is linked and coloured, and bAskCreateParentDepartment whether the user is asked about parents.
// The remaining methods clear selections of other item kinds and repaint browsers.
bool OrganizationDB::resortThisDepartment(Department* pDepartment, const QString& strOld, const QString& strNew)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_ERROR("pDepartment is NULL");
        return false;
    }
    aDepartments.nameChanged(pDepartment, strOld, strNew);
    return itemChanged(pDepartment);
    QM_GUARD_END(false)
}

// Returns the department at the given path, creating it and its parents if needed, or nullptr when
// the path is empty, creation is refused or the user declines a parent. The two unnamed flags have
// no effect.
Department* OrganizationDB::createADepartment(QString strDepartmentAndPath, bool bStaffPosition,
                                              const QString& strDescription, bool, bool, QWidget* pParent,
                                              const QString& strManagerName)
{
    QM_GUARD_BEGIN
    const QChar cDelimiter = cDepartmentPathDelimiter;
    Functions::eraseTrailingChars(&strDepartmentAndPath, cDelimiter);
    if (strDepartmentAndPath.isEmpty())
    {
        QM_LOG_WARN("strDepartmentAndPath is empty");
        return nullptr;
    }
    // An existing department is returned as it is: staff position, description and manager name
    // passed by the caller are not applied to it.
    if (Department* pExisting = getDepartmentBySortKey(strDepartmentAndPath))
        return pExisting;
    if (isCreatingRefused(pParent, false))
        return nullptr;

    // With "/" standing for the delimiter, "A/B/C" gives the name "C" and the parent path "A/B".
    // Without a delimiter lastIndexOf returns -1, the whole text is the name and the parent path
    // stays empty, so the department goes to the top level.
    const int iLast = strDepartmentAndPath.lastIndexOf(cDelimiter);
    const QString strName = iLast < 0 ? strDepartmentAndPath : strDepartmentAndPath.mid(iLast + 1);
    QString strParentPath = iLast < 0 ? QString() : strDepartmentAndPath.left(iLast);
    while (strParentPath.endsWith(QLatin1Char(' ')) || strParentPath.endsWith(cDelimiter))
        strParentPath.chop(1);

    Department* pParentDepartment = nullptr;
    if (!strParentPath.isEmpty())
    {
        pParentDepartment = getDepartmentBySortKey(strParentPath);
        if (!pParentDepartment)
        {
            Department* pPrevious = nullptr;
            // Each level becomes the parent of the next, so the levels have to come from the top
            // down. For "A/B" the loop handles "A" first, then "A/B", and pPrevious ends as the
            // direct parent.
            for (QString strLevel : getDepartmentsOfPathWithPaths(strParentPath, cDelimiter))
            {
                Functions::eraseTrailingChars(&strLevel, cDelimiter);
                if (strLevel.isEmpty())
                    continue;
                Department* pLevel = getDepartmentBySortKey(strLevel);
                if (!pLevel && bAskCreateParentDepartment)
                {
                    AppWin::endWait();
                    const QMessageBox::StandardButton eButton = Prompter::question(
                        nullptr, tr("Create Parent Department?"),
                        tr("The parent department '%1'\ndoes not exist.\n\nShall it be created? (Without it the new "
                           "department cannot be created underneath.)")
                            .arg(strLevel),
                        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No, QMessageBox::Yes);
                    // Yes to All clears a member, so the answer holds for later calls too, until
                    // the flag is set again. Any answer other than the two kinds of Yes ends the
                    // creation, but levels made earlier in the loop remain.
                    if (eButton == QMessageBox::YesToAll)
                        bAskCreateParentDepartment = false;
                    else if (eButton != QMessageBox::Yes)
                        return nullptr;
                }
                // The recursive call looks up its own parent, which the previous round has
                // normally found or created, so it rarely has to go deeper itself.
                if (!pLevel)
                    pLevel = createADepartment(strLevel, false, QString(), true, false, pParent, QString());
                if (pLevel && pPrevious && pLevel->getParentLink() != pPrevious)
                {
                    // The link is kept on both sides, so the child's parent and the parent's list
                    // of children are set together.
                    pLevel->setParentDepartment(pPrevious, -1);
                    pPrevious->addSubDepartment(pLevel, false);
                }
                pPrevious = pLevel;
            }
            pParentDepartment = pPrevious;
        }
    }

    // 5. An open chart gives its default colours.
    DepartmentGraph* pDepartmentGraph = bLoading ? nullptr : getDepartmentGraph();
    // While loading, or when there is no graph, the colours fall back to white and black.
    const QColor aBkdColor =
        pDepartmentGraph ? pDepartmentGraph->getDefaultDepartmentBkdColor(false) : QColor(Qt::white);
    const QColor aFontColor =
        pDepartmentGraph ? pDepartmentGraph->getDefaultDepartmentFontColor(false) : QColor(Qt::black);
    Department* pDepartment = nullptr;
    if (bLoading)
    {
        // While loading, the constructor takes the parent as path text, and only the child's link
        // to a parent is set here; addSubDepartment is not called in this branch.
        pDepartment = new Department(this, strName, QString(), QStringList(), nullptr, strParentPath, bStaffPosition,
                                     strDescription, QString(), true, true, QStringList(), QStringList(), -1,
                                     QString(), QStringList(), aBkdColor, aFontColor, QPixmap(),
                                     QString(), SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
        if (pParentDepartment)
            pDepartment->setParentDepartment(pParentDepartment, -1);
    }
    else
    {
        pDepartment = new Department(this, strName, QString(), QStringList(), nullptr, pParentDepartment,
                                     bStaffPosition, strDescription, QString(), true, true, QStringList(),
                                     QStringList(), -1, aBkdColor, aFontColor, QPixmap(), QString(),
                                     SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
        if (pParentDepartment)
            pParentDepartment->addSubDepartment(pDepartment, false);
    }
    pDepartment->setParent(this);
    // Only a department that was really inserted is marked dirty. The qualified call runs the
    // DirtyMarker version even if Department overrides it.
    if (insertDepartmentSorted(pDepartment, false, true))
        pDepartment->DirtyMarker::setDirty();
    // 7. An open chart shows it at once, whoever made it (a table row, an
    // unknown name defined, a person's hierarchical name, a paste).
    if (pDepartmentGraph)
        pDepartmentGraph->departmentAdded(pDepartment);
    if (!strManagerName.isEmpty())
        pDepartment->setManager(strManagerName, true, true);
    somethingChanged();
    return pDepartment;
    QM_GUARD_END(nullptr)
}

bool OrganizationDB::unselectAllButDepartments()
{
    QM_GUARD_BEGIN
    bool bResult = selectAllWorkgroups(false);
    // The call stands left of && so that it runs even when an earlier step failed; the other way
    // round, one false would leave the remaining kinds selected.
    bResult = selectAllPersons(false) && bResult;
    bResult = selectAllRoles(false) && bResult;
    return selectAllMaterials(false) && bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::updatePersonBrowser()
{
    // Qt only schedules the repaint here. A missing browser is no failure, so the result is true
    // either way.
    if (Browser* pBrowser = getPersonBrowser())
        pBrowser->viewport()->update();
    return true;
}

bool OrganizationDB::updateMaterialBrowser()
{
    if (Browser* pBrowser = getMaterialBrowser())
        pBrowser->viewport()->update();
    return true;
}
