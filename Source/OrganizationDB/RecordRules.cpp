/*
 * Turns the fields of a single record into values for the record readers, and asks the user for a
 * name when the record has none. The functions keep no state and do not call one another; results
 * come back by value or through out-pointers, which must not be null. Where the back end matters,
 * the interface type INTF_NOTES selects the branch. The photo readers share one scheme, trying the
 * next source only while the pixmap is still null.
 */
#include "OrganizationDB/RecordRules.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Dialogs/DlgUnnamedObject.h"
#include "Functions/Functions.h"
#include "Functions/PictureReader.h"
#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <algorithm>

namespace RecordRules
{
void readIdentity(DataSet* pDataSet, int* piNoteID, QString* pstrUNID)
{
    if (pDataSet->getInterfaceType() == INTF_NOTES)
    {
        *piNoteID = pDataSet->getNoteID();
        *pstrUNID = pDataSet->getDocumentUniversalID();
        return;
    }
    *piNoteID = pDataSet->loadNumberFieldInt(9002, -1);
    *pstrUNID = pDataSet->loadTextField(9003);
}

void readComments(DataSet* pDataSet, int iFieldID, const DBMapper* pDBMapper, bool bPlainTextSwitch,
                  QString* pstrComments, bool* pbRichText)
{
    // Both results are set before the field test, so a record type without the field yields empty
    // comments and true.
    pstrComments->clear();
    *pbRichText = true;
    if (!pDataSet->isFieldSet(iFieldID))
        return;
    // Without a mapper the switch has no effect and the field is read as rich text.
    if (pDBMapper && !bPlainTextSwitch)
    {
        *pstrComments = pDataSet->loadTextField(iFieldID);
        *pbRichText = false;
        return;
    }
    *pstrComments = pDataSet->loadRichTextField(iFieldID);
    *pbRichText = pDataSet->doesRichTextFieldContainPlainTextOnly(iFieldID);
}

QStringList abbreviated(QStringList strListNames)
{
    if (!strListNames.isEmpty())
        Functions::abbreviateHierNames(&strListNames);
    return strListNames;
}

QStringList tagPaths(DataSet* pDataSet, int iFieldID, bool bTrim)
{
    QStringList strListPaths = pDataSet->loadTextList(iFieldID, QLatin1Char(';'));
    // Trimming has to come before the removal: "A; ;B" splits into "A", " " and "B", and the blank
    // entry is dropped only once trimming has emptied it.
    if (bTrim)
        Functions::trim(&strListPaths, QLatin1Char(' '));
    Functions::removeEmptyEntries(&strListPaths);
    return strListPaths;
}

// The order ignores case but duplicates are compared exactly: "b", "A", "b", "a" ends as "A", "a",
// "b" or as "a", "A", "b", since std::sort promises no order between entries that compare equal.
void sortAndUnique(QStringList* pList)
{
    std::sort(pList->begin(), pList->end(), [](const QString& strA, const QString& strB) {
        return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
    });
    pList->removeDuplicates();
}

QPixmap readGroupPhoto(DataSet* pDataSet, int iPhotoFileField, int iPhotoField, DATA_SET_TYPE eType)
{
    QPixmap aPhoto = pDataSet->loadPixmap(iPhotoFileField, QString());
    if (aPhoto.isNull() && pDataSet->getInterfaceType() == INTF_NOTES)
        aPhoto = pDataSet->exportPixmap(iPhotoField);
    if (aPhoto.isNull())
    {
        const QString strAttachment = pDataSet->getGlobalAttachmentName4Photos(eType);
        // A global attachment: no rich-text item, the attachment by name.
        if (!strAttachment.isEmpty())
            aPhoto = pDataSet->loadPixmap(QString(), strAttachment);
    }
    return aPhoto;
}

QPixmap readMaterialPhoto(DataSet* pDataSet, const QString& strPrefixed, int iPhotoFileField, int iPhotoField,
                          DATA_SET_TYPE eType, bool bCheckPlugins)
{
    QPixmap aPhoto;
    const QString strFileName = pDataSet->getPhotoFilename(strPrefixed, iPhotoFileField);
    if (!strFileName.isEmpty())
        aPhoto = pDataSet->loadPixmap(iPhotoFileField, strFileName);
    if (aPhoto.isNull() && pDataSet->getInterfaceType() == INTF_NOTES)
        aPhoto = pDataSet->exportPixmap(iPhotoField);
    if (aPhoto.isNull())
    {
        const QString strAttachment = pDataSet->getGlobalAttachmentName4Photos(eType);
        if (!strAttachment.isEmpty())
        {
            // The attachment goes through a file of its own that never stays
            // behind; the prefixed name cannot leave the temporary directory.
            const QString strTempPath = AppWin::getOSTempDir() + QLatin1Char('/') + strPrefixed;
            if (pDataSet->detachGlobalAttachment(strAttachment, strTempPath) && QFile::exists(strTempPath))
            {
                aPhoto = PictureReader().readFilePixmap(strTempPath);
                if (aPhoto.isNull() && bCheckPlugins)
                {
                    QM_LOG_WARN(QStringLiteral("Picture cannot be loaded: ") + strTempPath);
                    if (pAppWin)
                        pAppWin->checkPluginDir(strTempPath, aPhoto, false);
                }
            }
            // Runs whether or not the steps above worked, and only after the picture has been read
            // into memory; removing a file that was never written merely returns false.
            QFile::remove(strTempPath);
        }
    }
    return aPhoto;
}

UnnamedAnswer askForName(DBDatabase* pDBDatabase, DataSet* pDataSet, int iUnnamedType, QString* pstrName)
{
    if (pAppWin)
        pAppWin->myWait(false, QString());
    DlgUnnamedObject aDialog(pAppWin, pDBDatabase ? pDBDatabase->getDBInterface() : nullptr, pDataSet,
                             static_cast<UNNAMED_OBJECTS_TYPE>(iUnnamedType));
    const int iReturn = aDialog.exec();
    // 1 and 0 are QDialog's accepted and rejected codes; the QMessageBox values are taken as the
    // same two answers.
    if (iReturn == QMessageBox::Ok || iReturn == 1)
    {
        // OK is enabled whatever the edit holds: nothing typed is no name,
        // and a record without one is not loaded, as with Cancel.
        const QString strName = aDialog.getName();
        // Blanks alone count as no name, but the test works on a trimmed copy: " Sales " is passed
        // on with its blanks. *pstrName is written only for UNNAMED_NAMED.
        if (strName.trimmed().isEmpty())
        {
            QM_LOG_WARN(QStringLiteral("A record without a name was not loaded: no name was given."));
            return UNNAMED_DROPPED;
        }
        *pstrName = strName;
        return UNNAMED_NAMED;
    }
    if (iReturn == 0 || iReturn == QMessageBox::Cancel)
        return UNNAMED_DROPPED;
    QM_LOG_WARN(QStringLiteral("Unhandled iReturn: %1").arg(iReturn));
    return UNNAMED_KEPT;
}
} // namespace RecordRules
