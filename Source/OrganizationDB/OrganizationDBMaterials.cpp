// The organisation database's side of material resources and servers:
// the readers of their records.

#include "OrganizationDB/OrganizationDB.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Dialogs/DlgUnnamedObject.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Server.h"
#include "OrganizationDB/RecordRules.h"
#include "log4cxx/LogMacros.h"

#include <QBrush>

namespace
{
// Turns a stored brush description into a plain colour. The caller's default wins in two cases,
// empty text and text whose colour is invalid, so the items are not built with an invalid colour
// as long as the default itself is valid. Materials pass light grey, servers white.
QColor colorFromBrushText(const QString& strBrush, const QColor& aDefault)
{
    if (strBrush.isEmpty())
        return aDefault;
    const QColor aColor = Functions::getBrushFromString(strBrush).color();
    return aColor.isValid() ? aColor : aDefault;
}

QList<Tag*> noTags()
{
    return QList<Tag*>();
}
} // namespace

// Keywords and categories share one path reader, and its last argument tells them apart: true
// here, false in readCategories. The paths are then turned into tags by the lookup for that kind,
// so flag and lookup must change together. A record without paths skips the lookup and yields an
// empty list.
QList<Tag*> OrganizationDB::readKeywords(DataSet* pDataSet, int iFieldID)
{
    const QStringList strListPaths = RecordRules::tagPaths(pDataSet, iFieldID, true);
    return strListPaths.isEmpty() ? noTags() : getKeywordsAsList(strListPaths, true);
}

QList<Tag*> OrganizationDB::readCategories(DataSet* pDataSet, int iFieldID)
{
    const QStringList strListPaths = RecordRules::tagPaths(pDataSet, iFieldID, false);
    return strListPaths.isEmpty() ? noTags() : getCategoriesAsList(strListPaths, true);
}

// Keeps the first name with a slash that any load passes in; later ones do not replace it. Loading
// "Beamer", "Room/Berlin" and "Car/Paris" in that order leaves "Room/Berlin".
void OrganizationDB::takeSampleHierarchicalName(const QString& strName)
{
    if (strSampleHierarchicalName.isEmpty() && strName.contains(QLatin1Char('/')))
        strSampleHierarchicalName = strName;
}

// Reads the record into locals first and builds the material only afterwards, so giving up early
// leaves nothing to free and bLoading untouched. The result is null without a data set or when the
// user drops an unnamed record, so callers must check it. The field numbers hold for material
// records only: 6 is the short names here but the comments in loadServer.
Material* OrganizationDB::loadMaterial(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase,
                                       bool bAssignMemberships)
{
    Q_UNUSED(strTableName)
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    // Materials are told by the table they come from, never by the record's
    // type field: without a mapping file that field holds "Person".
    int iNoteID = -1;
    QString strUNID;
    RecordRules::readIdentity(pDataSet, &iNoteID, &strUNID);
    const QString strId = pDataSet->loadTextField(10);
    const QString strMaterialID = pDataSet->loadTextField(33);
    QString strName = Functions::abbreviateHierName(pDataSet->loadTextField(2));
    // A record without a name is named by the user or dropped by the user:
    // skipping it silently would lose it at the next save of the file. A
    // typed name is a change the record does not hold yet.
    bool bNamedNow = false;
    if (strName.isEmpty())
    {
        // The answer has more than two outcomes: dropped ends the load, named also marks the
        // material changed, and anything else carries on with strName as the call left it, without
        // that mark.
        const RecordRules::UnnamedAnswer eAnswer = RecordRules::askForName(pDBDatabase, pDataSet, UOT_MATERIAL, &strName);
        if (eAnswer == RecordRules::UNNAMED_DROPPED)
            return nullptr;
        bNamedNow = eAnswer == RecordRules::UNNAMED_NAMED;
    }

    const QStringList strListShortNames = pDataSet->loadTextList2(6);
    // Decided here but applied at the very end. Without a mapping, a record lacking short names
    // also counts as changed; with a mapping, only a name typed just now does.
    const bool bMarkChanged = bNamedNow || (strListShortNames.isEmpty() && !pDBMapper);
    QString strComments;
    bool bRichText = true;
    // The test of pDBMapper before the call keeps a null mapper from being dereferenced; without a
    // mapping the plain text flag is simply false.
    RecordRules::readComments(pDataSet, 8, pDBMapper, pDBMapper && pDBMapper->isMaterialCommentsArePlainText(),
                              &strComments, &bRichText);
    const QString strDescription = pDataSet->loadTextField(41);
    takeSampleHierarchicalName(strName);

    // Needs the final name, so it has to stay below the question for a missing one. Where photos
    // are not supported the material gets a null pixmap.
    const QPixmap aPhoto = supportsMaterialPhotos()
                               ? RecordRules::readMaterialPhoto(pDataSet, Material::prefixedName(strName), 35, 34,
                                                                DATA_SET_MATERIAL, true)
                               : QPixmap();
    const QString strPhotoName = pDataSet->getPhotoAttachmentName();
    const QString strEMail = pDataSet->loadTextField(37);
    const int iType = pDataSet->loadNumberFieldInt(40, 0);
    const double fCapacity = pDataSet->loadNumberFieldDouble(39);
    const QList<Tag*> aListKeywords = readKeywords(pDataSet, 45);
    const QList<Tag*> aListCategories = readCategories(pDataSet, 44);
    const QColor aBkdColor = colorFromBrushText(pDataSet->loadTextField(32), QColor(Qt::lightGray));
    const QString strURL = pDataSet->loadTextField(36);
    takeSourceDBList(pDataSet);
    const QStringList strListPhoneNumbers = pDataSet->loadTextList(42, QLatin1Char(';'));
    const QStringList strListLocations = pDataSet->loadTextList(43, QLatin1Char(';'));
    const int iIcon = pDataSet->loadNumberFieldInt(46, -1);

    // The constructor and setters store without marking anything modified.
    const bool bWasLoading = bLoading;
    bLoading = true;
    Material* pMaterial = new Material(this, strName, strListShortNames, strDescription, strComments, bRichText,
                                       aPhoto, strPhotoName, aBkdColor, strURL, strEMail, fCapacity, iType,
                                       strListPhoneNumbers, strListLocations, aListKeywords, aListCategories, iIcon);
    pMaterial->setNoteID(iNoteID);
    pMaterial->setUNID(strUNID);
    pMaterial->setId(strId);
    pMaterial->setMaterialID(strMaterialID);
    if (supportsMaterialCostRates())
        pMaterial->loadCostRates(pDataSet);
    // Runs while bLoading is still set and before resetDirty, so a changed mark that the
    // assignment leaves on the material does not outlive the load.
    if (bAssignMemberships)
        assignMaterialFromRecord(pMaterial, pDataSet);
    // Puts back the value found on entry instead of false: if a caller is itself loading, the flag
    // stays true for the rest of its work.
    bLoading = bWasLoading;
    pMaterial->resetDirty();
    // Has to follow resetDirty, which would otherwise wipe the mark. The qualified call goes
    // straight to the DirtyMarker version, bypassing any override.
    if (bMarkChanged)
        pMaterial->DirtyMarker::setDirty();
    return pMaterial;
    QM_GUARD_END(nullptr)
}

// Each kind of membership is read only if its switch says that material records hold it; otherwise
// the material's groups are left alone. Names that cannot be assigned are not lost: they are noted
// under the material's name among the missing objects. Both pointers must be valid.
void OrganizationDB::assignMaterialFromRecord(Material* pMaterial, DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    const QString strName = pMaterial->getName(false, false, false);
    if (bUnitMembersInMaterialDocs)
    {
        QStringList strListDepartments;
        // A mapped field can be spread over parts that together form one department path. It is
        // then read joined and converted into a single entry, whereas the other branch takes one
        // entry per department, split at semicolons.
        if (pDBMapper && pDataSet->isConcatenateThisField(4))
            strListDepartments.append(convertDepartmentPathToKTInternal(
                pDataSet->loadTextField(4, QString(cDepartmentPathDelimiter)), false, false));
        else
            strListDepartments = pDataSet->loadTextList(4, QLatin1Char(';'));
        RecordRules::sortAndUnique(&strListDepartments);
        // Where only one department is allowed, the first in sorted order wins, not the first in
        // the record: "Sales;Admin" becomes Admin, Sales and keeps Admin. The section call also
        // cuts an entry that still contains a semicolon, so "A;B" gives "A".
        if (!canPersonsAndMaterialsBeInMultipleDepartments() && !strListDepartments.isEmpty())
            strListDepartments = QStringList(strListDepartments.first().section(QLatin1Char(';'), 0, 0));
        // An empty QString equals any empty entry, so blank names go here and are neither assigned
        // nor reported as missing.
        strListDepartments.removeAll(QString());
        if (!strListDepartments.isEmpty())
        {
            const QStringList strListMissing = pMaterial->startupAssignToDepartments(strListDepartments);
            if (!strListMissing.isEmpty())
                getMissingObjectsOnStart().insertDepartmentsReferencedByMaterial(strListMissing, strName);
        }
    }
    if (bWGMembersInMaterialDocs)
    {
        // Unlike departments, workgroups are neither sorted nor cut down to one.
        const QStringList strListWorkgroups = pDataSet->loadTextList(5, QLatin1Char(';'));
        if (!strListWorkgroups.isEmpty())
        {
            const QStringList strListMissing = pMaterial->startupAssignToWorkgroups(strListWorkgroups);
            if (!strListMissing.isEmpty())
                getMissingObjectsOnStart().insertWorkgroupsReferencedByMaterial(strListMissing, strName);
        }
    }
    QM_GUARD_END_VOID
}

// Follows the same order as loadMaterial: read, settle the name, build under bLoading, then set
// the changed state. It uses its own field numbers and can likewise return null.
Server* OrganizationDB::loadServer(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase,
                                   bool bAssignMemberships)
{
    Q_UNUSED(strTableName)
    // Servers belong to no department or workgroup, whoever reads them.
    Q_UNUSED(bAssignMemberships)
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    int iNoteID = -1;
    QString strUNID;
    RecordRules::readIdentity(pDataSet, &iNoteID, &strUNID);
    QString strName = Functions::abbreviateHierName(pDataSet->loadTextField(1));
    bool bNamedNow = false;
    if (strName.isEmpty())
    {
        const RecordRules::UnnamedAnswer eAnswer = RecordRules::askForName(pDBDatabase, pDataSet, UOT_SERVER, &strName);
        if (eAnswer == RecordRules::UNNAMED_DROPPED)
            return nullptr;
        bNamedNow = eAnswer == RecordRules::UNNAMED_NAMED;
    }

    const QStringList strListTitles = pDataSet->loadTextList2(2);
    QString strComments;
    bool bRichText = true;
    RecordRules::readComments(pDataSet, 6, pDBMapper, pDBMapper && pDBMapper->isServerCommentsArePlainText(),
                              &strComments, &bRichText);
    const QString strDescription = pDataSet->loadTextField(7);
    takeSampleHierarchicalName(strName);

    // The picture name is built with the Material prefix helper for servers too; the record kind
    // and the final flag are what differ from the call for materials.
    const QPixmap aPhoto = supportsServerPhotos()
                               ? RecordRules::readMaterialPhoto(pDataSet, Material::prefixedName(strName), 12, 11,
                                                                DATA_SET_SERVER, false)
                               : QPixmap();
    const QString strPhotoName = pDataSet->getPhotoAttachmentName();
    const QList<Tag*> aListKeywords = readKeywords(pDataSet, 10);
    const QList<Tag*> aListCategories = readCategories(pDataSet, 9);
    const QStringList strListPhoneNumbers = pDataSet->loadTextList(3, QLatin1Char(';'));
    const QStringList strListLocations = pDataSet->loadTextList(4, QLatin1Char(';'));
    const QString strURL = pDataSet->loadTextField(8);
    const int iIcon = pDataSet->loadNumberFieldInt(14, -1);
    const QColor aBkdColor = colorFromBrushText(pDataSet->loadTextField(15), QColor(Qt::white));

    const bool bWasLoading = bLoading;
    bLoading = true;
    Server* pServer = new Server(this, strName, strListTitles, strDescription, strComments, bRichText, aPhoto,
                                 strPhotoName, aBkdColor, strURL, strListPhoneNumbers, strListLocations, aListKeywords,
                                 aListCategories, iIcon);
    pServer->setNoteID(iNoteID);
    pServer->setUNID(strUNID);
    bLoading = bWasLoading;
    pServer->resetDirty();
    // Only a name typed during this load marks a server changed. Missing titles do not, unlike
    // missing short names of a material.
    if (bNamedNow)
        pServer->DirtyMarker::setDirty();
    return pServer;
    QM_GUARD_END(nullptr)
}
