// The record readers of workgroups and roles: one stored record into a new
// item that is not yet filed. Relations stay names (paths, sub-workgroups,
// manager, members, holders, stand-ins) for the relation pass.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Dialogs/DlgUnnamedObject.h"
#include "Functions/Functions.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/RecordRules.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QBrush>
#include <QPoint>

using RecordRules::abbreviated;
using RecordRules::readComments;
using RecordRules::readGroupPhoto;
using RecordRules::readIdentity;
using RecordRules::sortAndUnique;
using RecordRules::tagPaths;

// Tells whether surrogation is enabled for a record. Without a mapping the field is read as a
// boolean. With one it is text, and nothing but the mapping's disabled value, in upper or lower
// case, switches it off: if that value is "No", then "NO" gives false, while an empty field, "Yes"
// or an unknown word gives true.
static bool readSurrogation(DataSet* pDataSet, int iFieldID, DBMapper* pDBMapper)
{
    if (!pDBMapper)
        return pDataSet->loadNumberFieldBool(iFieldID, true);
    const QString strValue = pDataSet->loadTextField(iFieldID);
    if (strValue.isEmpty())
        return true;
    return strValue.compare(pDBMapper->getSurrogationDisabledValue(), Qt::CaseInsensitive) != 0;
}

// Reads one record field by field and returns a new Workgroup, or null if the record yields none.
// Null alone doesn't tell the caller to stop loading: that wish is passed separately through
// pAppWin->bCancelRequested, which the prompts below set. Code that loops over records has to look
// at both.
Workgroup* OrganizationDB::loadWorkgroup(DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    int iNoteID = -1;
    QString strUNID;
    readIdentity(pDataSet, &iNoteID, &strUNID);
    const QString strId = pDataSet->loadTextField(18);

    QString strName;
    QStringList strListAdditionalNames;
    // Under such a mapping field 2 is a list of names instead of a single text, so it must be read
    // with the list call.
    if (pDBMapper && pDBMapper->isPersonsAndWorkgroupsHaveMultipleFullNames())
    {
        QStringList strListNames = pDataSet->loadTextList2(2);
        if (strListNames.isEmpty())
        {
            // The wait state is ended before the prompt, since the prompt blocks until the user
            // answers.
            if (pAppWin)
                pAppWin->myWait(false, QString());
            // The field is looked up by the same number, 2, that the name is read with; a change
            // of one needs the other.
            const QString strField = pDBDatabase ? pDBDatabase->getFieldName(2, DATA_SET_WORKGROUP) : QString();
            const QString strText =
                strTableName.isEmpty()
                    ? tr("\n\nWorkgroups can not be loaded.\nThe database '%1'\ndoes not contain information about "
                         "workgroups.\nA view with a field: '%2' must be available.")
                          .arg(strTitle, strField)
                    : tr("\n\nWorkgroups can not be loaded.\nThe database '%1'\ndoes not contain information about "
                         "workgroups.\nA view '%2' with a field: '%3' must be available.")
                          .arg(strTitle, strTableName, strField);
            // Both answers give up this record. Cancel also raises the flag that asks for the
            // whole loading to end.
            if (Prompter::warning(nullptr, tr("Loading..."), strText, QMessageBox::Ok | QMessageBox::Cancel,
                                  QMessageBox::Ok) == QMessageBox::Cancel &&
                pAppWin)
                pAppWin->bCancelRequested = true;
            return nullptr;
        }
        // The first name becomes the workgroup's name and is removed from the list, so the rest
        // are its additional names: A, B, C gives A with B and C.
        strName = strListNames.takeFirst();
        strListAdditionalNames = strListNames;
    }
    else
        strName = pDataSet->loadTextField(2);
    bool bGenerated = false;
    if (strName.isEmpty())
    {
        // Also reached when the first entry of a name list is empty. The generated title is not in
        // the stored record, hence bGenerated, which marks the item as changed at the end.
        strName = getUniqueWorkgroupTitle();
        bGenerated = true;
        if (strName.isEmpty())
            return nullptr;
    }
    // Has to come before the lookup by name below, which is made with the abbreviated form.
    strName = Functions::abbreviateHierName(strName);
    // Two records of one name under a mapping file that merges workgroups:
    // the file does not fit the database.
    if (pDBMapper && pDBMapper->isMergeWorkgroups() && getWorkgroupByName(strName))
    {
        if (pAppWin)
            pAppWin->myWait(false, QString());
        if (Prompter::question(nullptr, tr("Mapping File does not fit to Database"),
                               tr("There are workroups having the same name.\nBut the mapping file you are using is "
                                  "set to 'not merging workgroups'. This does not fit.\n\nShall loading workgroups be "
                                  "canceled? (Answering 'no' will continue loading but will only load one workgroup "
                                  "of the same name.)"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) == QMessageBox::Yes &&
            pAppWin)
            pAppWin->bCancelRequested = true;
        return nullptr;
    }

    // Field 22 is preferred for the paths; field 3 is the fallback when it is empty.
    QStringList strListPaths = pDataSet->loadTextList(22, QLatin1Char(';'));
    // Must be taken before the fallback fills the list, because it records that field 22 itself
    // had paths. The choice about sub-workgroups below depends on that.
    const bool bPathsStored = !strListPaths.isEmpty();
    if (!bPathsStored)
        strListPaths = pDataSet->loadTextList(3, QLatin1Char(';'));
    // Shortening leaves the parent's name alone, so different paths can end up equal: with / as
    // delimiter, "X/A/W/" and "Y/A/W/" both become "A". Duplicates are therefore removed after
    // this step, not before it.
    strListPaths = shortenWorkgroupPaths(strListPaths);
    sortAndUnique(&strListPaths);
    // Sub-workgroups are read from field 4 only if field 22 gave no paths; otherwise the hierarchy
    // rests on the paths.
    const QStringList strListSubWorkgroups = bPathsStored ? QStringList() : pDataSet->loadTextList(4, QLatin1Char(';'));

    QString strComments;
    bool bRichText = true;
    // The plain-text option exists only with a mapping. Without one, false is passed.
    readComments(pDataSet, 5, pDBMapper, pDBMapper && pDBMapper->isWorkgroupCommentsArePlainText(), &strComments,
                 &bRichText);
    const QString strDescription = pDataSet->loadTextField(29);
    const QString strManager = Functions::abbreviateHierName(pDataSet->loadTextField(8));
    const QStringList strListMembers = abbreviated(pDataSet->loadTextList(9, QLatin1Char(';')));
    const bool bSurrogation = readSurrogation(pDataSet, 6, pDBMapper);
    const QStringList strListStandIns = abbreviated(pDataSet->loadTextList(7, QLatin1Char(';')));
    const QStringList strListStandInGroups = abbreviated(pDataSet->loadTextList(17, QLatin1Char(';')));
    const QString strBkd = pDataSet->loadTextField(10);
    // An empty field means the default, white here and black for the font below; it is not handed
    // to the colour parser.
    const QColor aBkdColor = strBkd.isEmpty() ? QColor(Qt::white) : Functions::getColorFromString(strBkd);
    const QString strFont = pDataSet->loadTextField(11);
    const QColor aFontColor = strFont.isEmpty() ? QColor(Qt::black) : Functions::getColorFromString(strFont);
    const QPoint aPosition(pDataSet->loadNumberFieldInt(14, 0), pDataSet->loadNumberFieldInt(15, 0));
    const bool bAnimated = pDataSet->loadNumberFieldBool(12, true);
    // The default white is registered as well when the record has no colour of its own.
    addWorkgroupColor(aBkdColor);
    takeSourceDBList(pDataSet);
    // If the database doesn't support workgroup photos, the photo fields are not read and the
    // pixmap stays null.
    const QPixmap aPhoto = supportsWorkgroupPhotos() ? readGroupPhoto(pDataSet, 24, 23, DATA_SET_WORKGROUP) : QPixmap();
    const QString strPhotoName = pDataSet->getPhotoAttachmentName();
    const QList<Tag*> aListKeywords = getKeywordsAsList(tagPaths(pDataSet, 31, true), true);
    const QList<Tag*> aListCategories = getCategoriesAsList(tagPaths(pDataSet, 30, false), true);
    const QString strEMail = pDataSet->loadTextField(27);
    const QString strURL = pDataSet->loadTextField(26);
    bool bNumber = false;
    // The group type is stored as text. "2" gives 2, while an empty field or a word fails to
    // convert and counts as type 0.
    int iGroupType = pDataSet->loadTextField(28).toInt(&bNumber, 10);
    if (!bNumber)
        iGroupType = 0;
    const int iIcon = pDataSet->loadNumberFieldInt(32, -1);

    Workgroup* pWorkgroup = new Workgroup(this, strName, strListAdditionalNames, strListPaths, strDescription,
                                          strComments, bRichText, bSurrogation, strListStandIns, strListStandInGroups,
                                          strListSubWorkgroups, strManager, strListMembers, aBkdColor, aFontColor,
                                          bAnimated, aPhoto, strPhotoName, strURL, strEMail, iGroupType, aListKeywords,
                                          aListCategories, iIcon);
    // The identity read at the start is attached here, because the constructor doesn't take it. It
    // ties the new item to its stored record.
    pWorkgroup->setNoteID(iNoteID);
    pWorkgroup->setUNID(strUNID);
    pWorkgroup->setId(strId);
    pWorkgroup->moveTo(aPosition);
    // Done last, after the setters. The qualified call runs DirtyMarker's own setDirty and
    // bypasses an override, should Workgroup have one.
    if (bGenerated)
        pWorkgroup->DirtyMarker::setDirty();
    return pWorkgroup;
    QM_GUARD_END(nullptr)
}

// Follows the same course as loadWorkgroup, with null and bCancelRequested used alike. The main
// difference is the name: it can come from separate name and parameter fields, from one combined
// field, or from the user.
Role* OrganizationDB::loadRole(bool, DataSet* pDataSet, const QString& strTableName, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    int iNoteID = -1;
    QString strUNID;
    readIdentity(pDataSet, &iNoteID, &strUNID);
    // Field numbers belong to the kind of record: the id is field 12 here but field 18 for
    // workgroups, so numbers can't be copied between the two readers.
    const QString strId = pDataSet->loadTextField(12);
    QString strName = pDataSet->loadTextField(3);
    const QString strNameAndParameter = pDataSet->loadTextField(2);
    // The record is given up only if both name sources are empty. One of them is enough to go on.
    if (strName.isEmpty() && strNameAndParameter.isEmpty())
    {
        if (pAppWin)
            pAppWin->myWait(false, QString());
        const QString strField = pDBDatabase ? pDBDatabase->getFieldName(3, DATA_SET_ROLE) : QString();
        const QString strText =
            strTableName.isEmpty()
                ? tr("\n\nRoles can not be loaded.\nThe database '%1'\ndoes not contain information about roles.\nA "
                     "view with a field: '%2' must be available.")
                      .arg(strTitle, strField)
                : tr("\n\nRoles can not be loaded.\nThe database '%1'\ndoes not contain information about "
                     "roles.\nThe view '%2' with a field: '%3' must be available.")
                      .arg(strTitle, strTableName, strField);
        if (Prompter::warning(nullptr, tr("Loading..."), strText, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Ok) == QMessageBox::Cancel &&
            pAppWin)
            pAppWin->bCancelRequested = true;
        return nullptr;
    }
    QString strParameter = pDataSet->loadTextField(4);
    // Collects whether a part of the name came from somewhere other than its own field. Such a
    // role differs from its record and is marked as changed at the end.
    bool bDerived = false;
    if (strName.isEmpty())
    {
        // Takes the part before the first delimiter. With / as delimiter, "Head/Sales" gives the
        // name "Head" here and the parameter "Sales" below; a third part would be ignored.
        strName = strNameAndParameter.section(cRolePathDelimiter, 0, 0);
        bDerived = bDerived || !strName.isEmpty();
    }
    if (strParameter.isEmpty())
    {
        // Runs independently of the name, so a record with its own name field can still take just
        // the parameter from the combined text.
        strParameter = strNameAndParameter.section(cRolePathDelimiter, 1, 1);
        bDerived = bDerived || !strParameter.isEmpty();
    }
    // Still possible when the combined text begins with the delimiter: "/Sales" gives a parameter
    // but no name. Then the user is asked.
    if (strName.isEmpty())
    {
        // A typed name is a change the record does not hold yet.
        const RecordRules::UnnamedAnswer eAnswer = RecordRules::askForName(pDBDatabase, pDataSet, UOT_ROLE, &strName);
        if (eAnswer == RecordRules::UNNAMED_DROPPED)
            return nullptr;
        bDerived = bDerived || eAnswer == RecordRules::UNNAMED_NAMED;
    }
    // When roles are merged, a second record of a known name is skipped without a prompt, and the
    // role loaded first stays.
    if (pDBMapper && pDBMapper->isMergeRoles() && getRoleByName(strNameAndParameter))
        return nullptr;

    QString strComments;
    bool bRichText = true;
    readComments(pDataSet, 5, pDBMapper, pDBMapper && pDBMapper->isRoleCommentsArePlainText(), &strComments,
                 &bRichText);
    const QString strDescription = pDataSet->loadTextField(20);
    const QStringList strListHolders = abbreviated(pDataSet->loadTextList(8, QLatin1Char(';')));
    const bool bSurrogation = readSurrogation(pDataSet, 6, pDBMapper);
    const QStringList strListStandIns = abbreviated(pDataSet->loadTextList(7, QLatin1Char(';')));
    const QStringList strListStandInGroups = abbreviated(pDataSet->loadTextList(11, QLatin1Char(';')));
    const QString strBkd = pDataSet->loadTextField(15);
    // An empty field means gray. Although a brush is read, only its colour is passed on to the
    // role, so a pattern has no effect.
    const QBrush aBkdBrush = strBkd.isEmpty() ? QBrush(Qt::gray) : Functions::getBrushFromString(strBkd);
    const QString strFont = pDataSet->loadTextField(16);
    const QColor aFontColor = strFont.isEmpty() ? QColor(Qt::black) : Functions::getColorFromString(strFont);
    addDepartmentColor(aBkdBrush.color());
    // As with workgroups, the photo fields are left unread if the database doesn't support role
    // photos.
    const QPixmap aPhoto = supportsRolePhotos() ? readGroupPhoto(pDataSet, 18, 17, DATA_SET_ROLE) : QPixmap();
    const QString strPhotoName = pDataSet->getPhotoAttachmentName();
    const QList<Tag*> aListKeywords = getKeywordsAsList(tagPaths(pDataSet, 22, true), true);
    const QList<Tag*> aListCategories = getCategoriesAsList(tagPaths(pDataSet, 21, false), true);
    const int iIcon = pDataSet->loadNumberFieldInt(23, -1);

    Role* pRole = new Role(this, strName, strParameter, strDescription, strComments, bRichText, bSurrogation,
                           strListStandIns, strListStandInGroups, strListHolders, aBkdBrush.color(), aFontColor, aPhoto,
                           strPhotoName, aListKeywords, aListCategories, iIcon);
    pRole->setNoteID(iNoteID);
    pRole->setUNID(strUNID);
    pRole->setId(strId);
    // Without this mark, a name or parameter taken from the combined field or typed by the user
    // would differ from the record unnoticed.
    if (bDerived)
        pRole->DirtyMarker::setDirty();
    return pRole;
    QM_GUARD_END(nullptr)
}
