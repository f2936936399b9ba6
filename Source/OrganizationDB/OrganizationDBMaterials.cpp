// The organisation database's side of material resources and servers:
// what it keeps of them and the loaders of their records.

#include "OrganizationDB/OrganizationDB.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Server.h"
#include "log4cxx/LogMacros.h"

#include <QBrush>

namespace
{
QColor colorFromBrushText(const QString& strBrush, const QColor& aDefault)
{
    if (strBrush.isEmpty())
        return aDefault;
    const QColor aColor = Functions::getBrushFromString(strBrush).color();
    return aColor.isValid() ? aColor : aDefault;
}

QString loadedName(DataSet* pDataSet, int iFieldID)
{
    const QString strName = pDataSet->loadTextField(iFieldID);
    return strName.contains(QLatin1Char('/')) && strName.contains(QLatin1Char('=')) ? Functions::abbreviateHierName(strName)
                                                                                  : strName;
}
} // namespace

Material* OrganizationDB::loadMaterial(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    // Materials are told by the table they come from, never by the record's
    // type field: without a mapping file that field holds "Person".
    const QString strName = loadedName(pDataSet, 2);
    if (strName.isEmpty())
    {
        QM_LOG_WARN("A material record without a name is skipped");
        return nullptr;
    }
    const QString strAttachmentName = pDataSet->loadTextField(35);
    QPixmap aPhoto = pDataSet->loadPixmap(34, strAttachmentName);
    if (aPhoto.isNull())
        aPhoto = pDataSet->loadPixmap(35, Material::prefixedName(strName));
    const QString strType = pDataSet->loadTextField(40);
    const bool bRichText = !pDataSet->doesRichTextFieldContainPlainTextOnly(8);
    Material* pMaterial = new Material(
        this, strName, pDataSet->loadTextList2(6), pDataSet->loadTextField(41),
        bRichText ? pDataSet->loadRichTextField(8) : pDataSet->loadTextField(8), bRichText, aPhoto,
        pDataSet->getPhotoAttachmentName().isEmpty() ? strAttachmentName : pDataSet->getPhotoAttachmentName(),
        colorFromBrushText(pDataSet->loadTextField(32), QColor(Qt::lightGray)), pDataSet->loadTextField(36),
        pDataSet->loadTextField(37), pDataSet->loadNumberFieldDouble(39), strType.isEmpty() ? 0 : strType.toInt(),
        pDataSet->loadTextList2(42), pDataSet->loadTextList2(43), getKeywordsAsList(pDataSet->loadTextList2(45), true),
        getCategoriesAsList(pDataSet->loadTextList2(44), true), pDataSet->loadNumberFieldInt(46, -1));
    const bool bWasLoading = bLoading;
    bLoading = true;
    pMaterial->setNoteID(pDataSet->loadNumberFieldInt(9002, -1));
    pMaterial->setUNID(pDataSet->loadTextField(9003));
    pMaterial->setId(pDataSet->loadTextField(10));
    pMaterial->setMaterialID(pDataSet->loadTextField(33));
    if (supportsMaterialCostRates())
        pMaterial->loadCostRates(pDataSet);
    pMaterial->loadMembershipsFromRecord(pDataSet->loadTextList2(4), pDataSet->loadTextList2(5));
    bLoading = bWasLoading;
    pMaterial->resetDirty();
    insertMaterialSorted(pMaterial, false, false);
    return pMaterial;
    QM_GUARD_END(nullptr)
}

Server* OrganizationDB::loadServer(DataSet* pDataSet)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    const QString strName = loadedName(pDataSet, 1);
    if (strName.isEmpty())
    {
        QM_LOG_WARN("A server record without a name is skipped");
        return nullptr;
    }
    const QString strAttachmentName = pDataSet->loadTextField(12);
    QPixmap aPhoto = pDataSet->loadPixmap(11, strAttachmentName);
    if (aPhoto.isNull())
        aPhoto = pDataSet->loadPixmap(12, Material::prefixedName(strName));
    const bool bRichText = !pDataSet->doesRichTextFieldContainPlainTextOnly(6);
    Server* pServer = new Server(
        this, strName, pDataSet->loadTextList2(2), pDataSet->loadTextField(7),
        bRichText ? pDataSet->loadRichTextField(6) : pDataSet->loadTextField(6), bRichText, aPhoto,
        pDataSet->getPhotoAttachmentName().isEmpty() ? strAttachmentName : pDataSet->getPhotoAttachmentName(),
        colorFromBrushText(pDataSet->loadTextField(15), QColor(Qt::white)), pDataSet->loadTextField(8),
        pDataSet->loadTextList2(3), pDataSet->loadTextList2(4), getKeywordsAsList(pDataSet->loadTextList2(10), true),
        getCategoriesAsList(pDataSet->loadTextList2(9), true), pDataSet->loadNumberFieldInt(14, -1));
    const bool bWasLoading = bLoading;
    bLoading = true;
    pServer->setNoteID(pDataSet->loadNumberFieldInt(9002, -1));
    pServer->setUNID(pDataSet->loadTextField(9003));
    pServer->loadMembershipsFromRecord(pDataSet->loadTextList2(5), QStringList());
    bLoading = bWasLoading;
    pServer->resetDirty();
    insertMaterialSorted(pServer, false, false);
    return pServer;
    QM_GUARD_END(nullptr)
}
