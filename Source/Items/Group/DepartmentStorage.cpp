// How a department is read from a department record, built from a vCard,
// and written back. Records are read and written by field id; the stored
// names come from the department catalogue or the mapping file.

#include "Items/Group/Department.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Dialogs/DlgUnnamedObject.h"
#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "VCFiles/VCFObject.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QUuid>

namespace
{
// The fields of a department record.
enum DEPARTMENT_FIELD
{
    // The ids are explicit and leave gaps (10, 11 and 16 are not used), so a new field can be
    // added without shifting the others. The record constructor and save address the same data by
    // the same id, so a field that is to survive a reload needs one id on both sides.
    DF_TYPE = 1,
    DF_NAME = 2,
    DF_UNIT_PATH = 3,
    DF_ARRANGEMENT = 4,
    DF_IS_STAFF_POSITION = 5,
    DF_COMMENTS = 6,
    DF_SURROGATION_ENABLED = 7,
    DF_SURROGATES = 8,
    DF_DESIRED_LEVEL = 9,
    DF_MANAGER = 12,
    DF_MEMBERS = 13,
    DF_BACKGROUND_COLOR = 14,
    DF_FONT_COLOR = 15,
    DF_AUTHOR = 17,
    DF_SURROGATE_GROUPS = 18,
    DF_ID = 19,
    DF_MEMBERS_BY_LOGIN = 20,
    DF_MANAGER_BY_LOGIN = 21,
    DF_SAVE_FLAG = 22,
    DF_LEFT_NEIGHBOUR = 23,
    DF_SUB_DEPT_ARRANGEMENT = 24,
    DF_PHOTO = 25,
    DF_PHOTO_ATTACHMENT = 26,
    DF_PHOTO_ATTACHMENT_NAME = 27,
    DF_DESCRIPTION = 28,
    DF_CATEGORIES = 29,
    DF_KEYWORDS = 30,
    DF_ICON = 31,
    DF_COMPANY = 32,
    DF_LOCATION = 33,
    DF_COUNTRY = 34
};

// The fields every item kind shares.
enum ITEM_FIELD
{
    // These ids lie far above the department's own, so both enums can go through the same DataSet
    // calls without two fields sharing a number.
    IF_NOTE_ID = 9002,
    IF_UNIVERSAL_ID = 9003,
    IF_HAS_PHOTO = 9004,
    IF_ACCESS_ADMIN = 9005,
    IF_ACCESS_AUTHOR = 9006,
    IF_ACCESS_READER = 9007,
    IF_ACCESS_SERVER = 9008,
    IF_SOURCE_DB = 10000
};

// The three false flags are those save uses for DF_NAME, so a neighbour is referred to by the same
// form of name that its own record stores. A null department gives an empty string.
QString nameOf(const Department* pDepartment)
{
    return pDepartment ? pDepartment->getName(false, false, false) : QString();
}

// The list is taken by value and changed in place, so the caller's list keeps its names. An empty
// list comes back as it is.
QStringList abbreviated(QStringList strList)
{
    if (!strList.isEmpty())
        Functions::abbreviateHierNames(&strList);
    return strList;
}
} // namespace

// Derives the reference from the position in the parent's list. With the siblings A, B, C,
// department C is at position 2 and stores the name and universal ID of B. save calls this before
// it writes DF_LEFT_NEIGHBOUR, so a move within the graph needs no bookkeeping of its own.
bool Department::updateLeftNeighbourFromPosition()
{
    QM_GUARD_BEGIN
    // The order among siblings is stored as each one's left neighbour: the
    // neighbour it has now, so that a reload gives this order back whatever
    // order the records arrive in (a child placed alphabetically would
    // otherwise depend on its siblings' arrival).
    Department* pParent = getParentDepartment();
    // Without a parent there is no sibling list to read a position from, so the present reference
    // stays as it is, which counts as success.
    if (!pParent)
        return true;
    const QList<Department*>& rSiblings = pParent->getSubDepartments().getDepartments();
    const int iPosition = rSiblings.indexOf(this);
    // The first child has no neighbour to name, so a marker takes the place of the name and the
    // universal ID stays empty.
    if (iPosition == 0)
        return setLeftNeighbourAttributes(leftmostMarker(), QString());
    if (iPosition > 0)
        return setLeftNeighbourAttributes(nameOf(rSiblings.at(iPosition - 1)), rSiblings.at(iPosition - 1)->getUNID());
    // Reached with position -1: the parent does not list this department, so its old reference is
    // kept rather than overwritten with a guess.
    return true;
    QM_GUARD_END(false)
}

Department::Department(DataSet* pDataSet, const QString&, DBDatabase* pDBDatabase, OrganizationDB* pOrgaDB)
    : GroupWithSubGroups(QString(), ORGA_ITEM_DEPARTMENT, QColor(Qt::lightGray), QColor(Qt::black), pOrgaDB),
      aSubDepartments(this)
{
    QM_GUARD_BEGIN
    if (!pDataSet || !pOrgaDB)
    {
        QM_LOG_ERROR("pDataSet or pOrgaDB is NULL");
        setValid(false);
        return;
    }
    DBMapper* pDBMapper = pOrgaDB->getDBMapper();
    // This is the delimiter of paths in memory. The store may use another one, which is why save
    // translates paths before it writes them.
    const QChar cDelimiter = pOrgaDB->getDepartmentPathDelimiter();

    // 1. Identity.
    if (pDataSet->getInterfaceType() == INTF_NOTES)
    {
        // A Notes document carries both ids itself, whereas the other stores keep them in ordinary
        // fields. The default -1 means that there is no note ID, and save then creates a record
        // instead of opening one.
        setNoteID(pDataSet->getNoteID());
        setUNID(pDataSet->getDocumentUniversalID());
    }
    else
    {
        setNoteID(pDataSet->loadNumberFieldInt(IF_NOTE_ID, -1));
        setUNID(pDataSet->loadTextField(IF_UNIVERSAL_ID));
    }
    setId(pDataSet->loadTextField(DF_ID));

    // 2. Name.
    QString strNewName;
    // With a mapping file the name can be spread over several stored fields. They are joined with
    // the path delimiter and the last section is taken as the own name: if the delimiter is '/',
    // the joined text Sales/Europe gives Europe.
    if (pDBMapper && pDataSet->isConcatenateThisField(DF_NAME))
    {
        const QString strJoined =
            pOrgaDB->convertDepartmentPathToKTInternal(pDataSet->loadTextField(DF_NAME, QString(cDelimiter)), false, false);
        strNewName = strJoined.section(cDelimiter, -1);
    }
    else
    {
        strNewName = pDataSet->loadTextField(DF_NAME);
    }
    // A record whose name field is empty is dropped without asking. Only a name that becomes empty
    // by the trimming below leads to the dialog.
    if (strNewName.isEmpty())
    {
        setValid(false);
        return;
    }
    // Trailing line breaks are cut one by one: "Sales" followed by two breaks becomes "Sales",
    // while a name made of breaks alone becomes empty and is asked for below.
    while (strNewName.endsWith(QLatin1Char('\n')))
        strNewName.chop(1);
    if (strNewName.isEmpty())
    {
        // The wait state has to end before the dialog opens, since exec blocks the load until the
        // user has answered.
        AppWin::endWait();
        DlgUnnamedObject aDialog(pAppWin, pDBDatabase ? pDBDatabase->getDBInterface() : nullptr, pDataSet,
                                 UOT_DEPARTMENT);
        const int iReturn = aDialog.exec();
        switch (iReturn)
        {
        // The dialog may close with a QDialog result or with a QMessageBox button code. These are
        // different numbers, so both forms are listed for accepting and for cancelling.
        case QDialog::Accepted:
        case QMessageBox::Ok:
            strNewName = aDialog.getName();
            break;
        case QDialog::Rejected:
        case QMessageBox::Cancel:
            setValid(false);
            return;
        default:
            // An unknown result leaves strNewName empty, so the check after the switch marks the
            // department invalid.
            QM_LOG_WARN(QStringLiteral("Unhandled iReturn: %1").arg(iReturn));
            break;
        }
        // This also catches a dialog that was accepted without a name. Past this point the
        // department is sure to have one.
        if (strNewName.isEmpty())
        {
            setValid(false);
            return;
        }
    }
    strName = strNewName;

    // 3. Company, locations, country.
    setCompany(pDataSet->loadTextField(DF_COMPANY));
    setLocations(pDataSet->loadTextList2(DF_LOCATION));
    const QString strCountry = pDataSet->loadTextField(DF_COUNTRY);
    // The country is looked up through the main window in the organisation's language. Without a
    // main window, or with a text that matches no country, the department is left without one.
    if (!strCountry.isEmpty() && pAppWin)
        if (Country* pFoundCountry = pAppWin->getCountryFromString(strCountry, pOrgaDB->getLanguage()))
            setCountry(pFoundCountry);

    // 4. Path: the stored value is the full path including the own name.
    QString strPath = pOrgaDB->convertDepartmentPathToKTInternal(
        pDataSet->loadTextField(DF_UNIT_PATH, QString(cDelimiter)), true, false);
    // The arrangement field is the fallback for records without a unit path. If both are empty,
    // the department is treated as having no parent, which matters for the staff position below.
    if (strPath.isEmpty())
        strPath = pOrgaDB->convertDepartmentPathToKTInternal(pDataSet->loadTextField(DF_ARRANGEMENT), true, false);

    // 5. Merging records of the same department.
    if (pDBMapper && pDBMapper->isMergeDepartments())
    {
        // Builds the key under which an equal department would already be known. With '/' as
        // delimiter and the name Europe, an empty path gives Europe, the path Sales/Europe is used
        // unchanged, and the path Sales gives Sales/Europe.
        QString strKey;
        if (strPath.isEmpty())
            strKey = strName;
        else if (strPath.endsWith(strName))
            strKey = strPath;
        else
            strKey = strPath + cDelimiter + strName;
        if (pOrgaDB->getDepartmentBySortKey(strKey))
        {
            // The first record with this key stays. A later one is marked invalid here, before its
            // members, colours or photo have been read.
            setValid(false);
            return;
        }
    }

    // 6.-7. Path and staff position.
    strDepartmentPath = strPath;
    bIsStaffPosition = pDataSet->loadNumberFieldBool(DF_IS_STAFF_POSITION, false);
    // A staff position hangs on a parent department, so the flag can't stand without a path. The
    // user is told and the flag is cleared, and loading goes on with an ordinary department.
    if (bIsStaffPosition && strPath.isEmpty())
    {
        AppWin::endWait();
        Prompter::warning(pAppWin, tr("Loading Departments..."),
                          tr("The staff-position department '%1' has no parent department.\nPlease have a look at it "
                             "after the database has been loaded.")
                              .arg(strName));
        bIsStaffPosition = false;
    }

    // 8.-9. Comments, description, desired level.
    if (!pDataSet->getFieldName(DF_COMMENTS).isEmpty())
    {
        if (pDBMapper && !pDBMapper->isDepartmentCommentsArePlainText())
            setComments(pDataSet->loadTextField(DF_COMMENTS), false);
        else
            setComments(pDataSet->loadRichTextField(DF_COMMENTS),
                        pDataSet->doesRichTextFieldContainPlainTextOnly(DF_COMMENTS));
    }
    else
    {
        setComments(QString(), true);
    }
    setDescription(pDataSet->loadTextField(DF_DESCRIPTION));
    // The default -1 stands for a record without a desired level, and save passes the same -1
    // along with the value.
    iDesiredLevel = pDataSet->loadNumberFieldInt(DF_DESIRED_LEVEL, -1);

    // 10. Manager and members, as names until the second load pass.
    const QString strManager = pDataSet->loadTextField(DF_MANAGER);
    // Names are abbreviated on loading, whichever form the store holds, so that later lookups work
    // with one form. An empty field sets no manager.
    if (!strManager.isEmpty())
        setTempManager(Functions::abbreviateHierName(strManager));
    // These names are turned into persons and materials later, by the lookup in
    // Group::extractTempMembersOnStart.
    setTempMembers(abbreviated(pDataSet->loadTextList(DF_MEMBERS, QLatin1Char(';'))));

    // 11. Stand-ins.
    bool bStandInsEnabled = true;
    if (pDBMapper)
    {
        const QString strEnabled = pDataSet->loadTextField(DF_SURROGATION_ENABLED);
        bStandInsEnabled =
            strEnabled.compare(pDBMapper->getSurrogationDisabledValue(), Qt::CaseInsensitive) != 0 ||
            strEnabled.isEmpty();
    }
    else
    {
        // The built-in layout stores a number: 0 disables, any other value enables, and a missing
        // field counts as 1.
        bStandInsEnabled = pDataSet->loadNumberFieldInt(DF_SURROGATION_ENABLED, 1) != 0;
    }
    setTempStandIns(abbreviated(pDataSet->loadTextList(DF_SURROGATES, QLatin1Char(';'))),
                    abbreviated(pDataSet->loadTextList(DF_SURROGATE_GROUPS, QLatin1Char(';'))));
    getStandIns().setEnabled(bStandInsEnabled);

    // 12. Colours.
    const QString strBkdColor = pDataSet->loadTextField(DF_BACKGROUND_COLOR);
    // An empty text means the default colour. save writes an empty text for these same two
    // defaults, so the colours here and there must be changed together.
    Item::setBkdColor(strBkdColor.isEmpty() ? QColor(Qt::lightGray)
                                            : Functions::getColorFromString(strBkdColor, QLatin1Char(';')));
    const QString strFontColor = pDataSet->loadTextField(DF_FONT_COLOR);
    Item::setFontColor(strFontColor.isEmpty() ? QColor(Qt::black)
                                              : Functions::getColorFromString(strFontColor, QLatin1Char(';')));
    pOrgaDB->addDepartmentColor(getBkdColor());

    // 13. Source database, once per database: through the mapping file's
    // item where there is one, as the person record reads it.
    if (pOrgaDB->getSourceDBField().isEmpty())
    {
        // The list is passed on only if it has entries. As long as no record supplied one, the
        // field in the organisation database stays empty and the next department tries again.
        QStringList strListSourceDB;
        if (!pDBMapper)
            strListSourceDB = pDataSet->loadTextList2(IF_SOURCE_DB);
        else if (!pDBMapper->getSourceDB().isEmpty())
            strListSourceDB = pDataSet->loadTextList2(pDBMapper->getSourceDB());
        if (!strListSourceDB.isEmpty())
            pOrgaDB->setSourceDBField(strListSourceDB);
    }

    // 14. Photo.
    if (pOrgaDB->supportsDepartmentPhotos())
    {
        // The sources are tried in a fixed order, each one only while the photo is still null: the
        // attachment, the photo field (not for XML), the exported photo item (Notes only), and
        // last the attachment name shared by all departments. A photo found early is therefore not
        // replaced by a more general one.
        QPixmap aPhoto = pDataSet->loadPixmap(DF_PHOTO_ATTACHMENT, QString());
        if (aPhoto.isNull() && pDataSet->getInterfaceType() != INTF_XML)
            aPhoto = pDataSet->loadPixmap(DF_PHOTO, QString());
        // A picture imported into the photo item (the form a Notes
        // organisation database saves) is no attachment.
        if (aPhoto.isNull() && pDataSet->getInterfaceType() == INTF_NOTES)
            aPhoto = pDataSet->exportPixmap(DF_PHOTO);
        if (aPhoto.isNull())
        {
            const QString strGlobal = pDataSet->getGlobalAttachmentName4Photos(DATA_SET_DEPARTMENT);
            if (!strGlobal.isEmpty())
                aPhoto = pDataSet->loadPixmap(QString(), strGlobal);
        }
        // The attachment name goes along with the picture because save reuses the original name,
        // if there is one, instead of computing a new one.
        if (!aPhoto.isNull())
            photoLoaded(aPhoto, pDataSet->getPhotoAttachmentName());
    }

    // 15. Keywords and categories.
    const QStringList strListKeywords = pDataSet->loadTextList(DF_KEYWORDS, QLatin1Char(';'));
    if (!strListKeywords.isEmpty())
        setKeywords(strListKeywords, true);
    const QStringList strListCategories = pDataSet->loadTextList(DF_CATEGORIES, QLatin1Char(';'));
    if (!strListCategories.isEmpty())
        addCategories(strListCategories, true);

    // 16. Left neighbour: name, then universal ID.
    const QStringList strListLeft = pDataSet->loadTextList2(DF_LEFT_NEIGHBOUR);
    // value() gives an empty string for an index beyond the list, so a record with no neighbour or
    // with just a name needs no check. The order, name and then universal ID, must match the list
    // that save writes.
    strLeftNeighbourName = strListLeft.value(0);
    strLeftNeighbourUNID = strListLeft.value(1);

    // 17.-18. Sub-department arrangement and icon.
    const QString strAlignment = pDataSet->loadTextField(DF_SUB_DEPT_ARRANGEMENT);
    // save writes the number of the enum value, so the texts 1, 2 and 3 must stay equal to the
    // values of these three constants, or a reload would give another arrangement. Everything
    // else, including a missing field, means that the graph decides, and for that case save
    // deletes the field.
    if (strAlignment == QLatin1String("1"))
        eSubDepartmentAlignment = SDA_SIDE_BY_SIDE;
    else if (strAlignment == QLatin1String("2"))
        eSubDepartmentAlignment = SDA_BELOW_EACH_OTHER;
    else if (strAlignment == QLatin1String("3"))
        eSubDepartmentAlignment = SDA_TWO_COLUMNS;
    else
        eSubDepartmentAlignment = SDA_FOLLOW_GRAPH;
    // -1 means that no icon was chosen. save replaces it by a stored default.
    setIcon(pDataSet->loadNumberFieldInt(DF_ICON, -1));
    QM_GUARD_END_VOID
}

// The name comes from the caller, not from the card. As with the record constructor, a failure
// shows in the validity of the object, so the caller must check it. Members and manager are again
// left as temporary references to be resolved later.
Department::Department(VCFObject* pVCFObject, const QString& strNewName, OrganizationDB* pOrgaDB)
    : GroupWithSubGroups(strNewName, ORGA_ITEM_DEPARTMENT, QColor(Qt::lightGray), QColor(Qt::black), pOrgaDB),
      aSubDepartments(this)
{
    QM_GUARD_BEGIN
    if (!pVCFObject)
    {
        QM_LOG_NULL(pVCFObject);
        setValid(false);
        return;
    }
    if (pVCFObject->getOrgaItemType() != ORGA_ITEM_DEPARTMENT)
    {
        QM_LOG_WARN(QStringLiteral("Not a department, but: ") + QString::number(int(pVCFObject->getOrgaItemType())));
        setValid(false);
        return;
    }
    const QStringList strListNickNames = pVCFObject->getNickNames();
    // Short names are set before anything else is taken from the card, so a refusal leaves no
    // half-filled department to deal with. An empty list skips the call and can't be refused.
    if (!strListNickNames.isEmpty() && !setShortNames(strListNickNames, true))
    {
        // The refusal was shown; the import of this card ends here.
        pVCFObject->setShortNamesRefused();
        // The refusal is reported in three places: on the card, in the main window's flag and
        // through the validity of this object. The window's flag concerns the import as a whole,
        // the other two concern this card.
        if (pAppWin)
            pAppWin->bImportAborted = true;
        setValid(false);
        return;
    }
    setId(pVCFObject->getUID());
    setLocations(pVCFObject->getLocations(true));
    const QStringList strListCategories = pVCFObject->getCategories();
    // A failure with the categories is remembered rather than returned at once. The rest of the
    // card is still taken over, and the department is marked invalid at the end.
    bool bCategoriesOk = true;
    if (!strListCategories.isEmpty())
        bCategoriesOk = addCategories(strListCategories, true);
    takeVCardContactData(pVCFObject);
    setTempMembers(pVCFObject->getMembers());
    const QStringList strListManagers = pVCFObject->getManagers();
    // A card may name several managers but a department holds one, so the first in the list is
    // used.
    if (!strListManagers.isEmpty())
        setTempManager(Functions::abbreviateHierName(strListManagers.first()));
    const QPixmap aPhoto = pVCFObject->getPhoto();
    // A picture from a card has no attachment in the store yet, so its name is left empty and save
    // computes a file name for it.
    if (!aPhoto.isNull())
        photoLoaded(aPhoto, QString());
    if (!bCategoriesOk)
        setValid(false);
    QM_GUARD_END_VOID
}

// Opens or creates the record, writes the fields one by one, stores the record and then takes over
// the ids the store assigned. With bWriteAsNew the data goes into a new record and the department
// keeps its changed and new marks. The data set belongs to this method and is deleted on the
// failure path as well as at the end.
bool Department::save(DBDatabase* pDBDatabase, DBTable* pDBTable, const QString& strAuthor,
                      const QString& strSourceDB, bool bWriteAsNew)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pDBDatabase || !pOrgaDB)
    {
        QM_LOG_ERROR("pDBDatabase or pOrgaDB is NULL");
        return false;
    }
    // The results are gathered as "call && bResult", with the call on the left. Turned round, the
    // short-circuit would skip all further fields after the first failure, and the record would be
    // stored half written.
    bool bResult = true;
    const INTERFACE_TYPE eInterface = pDBDatabase->getInterfaceType();
    DBMapper* pDBMapper = pOrgaDB->getDBMapper();
    const QChar cDelimiter = pOrgaDB->getDepartmentPathDelimiter();

    // 1. The record.
    DataSet* pDataSet = nullptr;
    // An existing record is opened only if the department has a note ID and is not to be written
    // as a copy. XML has no records to reopen, so it goes straight to creating one.
    if (eInterface != INTF_XML && !bWriteAsNew && getNoteID() != -1)
    {
        pDataSet = pDBDatabase->openNoteByNoteID(getNoteID(), DATA_SET_DEPARTMENT);
        // A data set that reports itself as new does not hold the stored record. It is discarded,
        // and the general creation below supplies one instead.
        if (pDataSet && pDataSet->isNew())
        {
            delete pDataSet;
            pDataSet = nullptr;
        }
    }
    // The table is needed to create the record in XML, so this is checked before any data set
    // exists that would have to be deleted.
    if (eInterface == INTF_XML && !pDBTable)
    {
        QM_LOG_ERROR("For INTF_XML, the pDBTable must not be NULL");
        return false;
    }
    if (!pDataSet)
        pDataSet = pDBDatabase->createDataSet(pDBTable, DATA_SET_DEPARTMENT, QString());
    if (!pDataSet)
        return false;
    // Read once before the fields are written. It decides below whether the access fields,
    // unchanged comments and an unchanged photo have to be written too.
    const bool bNewRecord = pDataSet->isNew();

    // 2.-4. Identity and access.
    bResult = pDataSet->saveTextField(DF_ID, getId()) && bResult;
    if (eInterface != INTF_NOTES)
    {
        bResult = pDataSet->saveNumberFieldInt(IF_NOTE_ID, getNoteID(), -1) && bResult;
        // A new universal ID must be unique: a name and a time stamp are
        // not (two departments of one name saved in the same second).
        if (getUNID().isEmpty())
            setUNID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        // An ID created here also stays on the department, so a sibling saved afterwards can store
        // it as the ID of its left neighbour.
        bResult = pDataSet->saveTextField(IF_UNIVERSAL_ID, getUNID()) && bResult;
    }
    if (bNewRecord)
    {
        // The access fields are written for a new record only; an existing
        // record keeps its own, and an unknown user is not widened to all.
        // A store without access fields (XML) has no names for them.
        auto writeAccess = [&](int iFieldID, const QString& strValue) {
            // An empty value is skipped, which happens when no database interface can supply the
            // user's name.
            if (!strValue.isEmpty() && pDataSet->isFieldSet(iFieldID))
                bResult = pDataSet->saveNameIntoNameField(iFieldID, strValue) && bResult;
        };
        writeAccess(IF_ACCESS_ADMIN, QStringLiteral("[Admin]"));
        writeAccess(IF_ACCESS_AUTHOR,
                    pDBDatabase->getDBInterface() ? pDBDatabase->getDBInterface()->getUserName(false) : QString());
        writeAccess(IF_ACCESS_READER, QStringLiteral("*"));
        writeAccess(IF_ACCESS_SERVER, QStringLiteral("[Server]"));
    }

    // 5.-10. Name, comments, description, tags, staff, level, left neighbour.
    bResult = pDataSet->saveTextField(DF_NAME, getName(false, false, false)) && bResult;
    // Unchanged comments are left alone in an existing record, so saving another field does not
    // rewrite them. A new record has none yet and always gets them.
    if (bNewRecord || isCommentsChanged())
    {
        if (isCommentsRichText())
            bResult = pDataSet->saveRichTextField(DF_COMMENTS, getComments()) && bResult;
        else
            bResult = pDataSet->saveTextField(DF_COMMENTS, getComments()) && bResult;
    }
    bResult = pDataSet->saveTextField(DF_DESCRIPTION, getDescription()) && bResult;
    bResult = pDataSet->saveTextField(DF_TYPE, QStringLiteral("Unit")) && bResult;
    if (pOrgaDB->supportsDepartmentKeywords())
        bResult = pDataSet->saveTextList(DF_KEYWORDS, QStringLiteral("Keyword"), getKeywordsAsStringList(false), false) &&
                  bResult;
    if (pOrgaDB->supportsDepartmentCategories())
        bResult = pDataSet->saveTextList(DF_CATEGORIES, QStringLiteral("Category"), getCategoriesAsStringList(false),
                                         false) &&
                  bResult;
    bResult = pDataSet->saveNumberFieldInt(DF_IS_STAFF_POSITION, bIsStaffPosition ? 1 : 0) && bResult;
    bResult = pDataSet->saveNumberFieldInt(DF_DESIRED_LEVEL, iDesiredLevel, -1) && bResult;
    // This must run before the two strings are read below, since it sets them from the present
    // order of the siblings.
    updateLeftNeighbourFromPosition();
    QStringList strListLeft;
    // Without a reference the list stays empty. With one it has two entries, name and universal
    // ID, which the constructor reads by index.
    if (hasALeftNeighbourReference())
        strListLeft << strLeftNeighbourName << strLeftNeighbourUNID;
    bResult = pDataSet->saveTextList(DF_LEFT_NEIGHBOUR, QStringLiteral("Entry"), strListLeft, false) && bResult;

    // 11. The path: the full path including the own name, ending with the
    // delimiter in the built-in layout.
    const QChar cStoreDelimiter = pDBDatabase->getDepartmentPathDelimiter();
    // Works on a copy and swaps the delimiter only if the store has one of its own that differs.
    // With '/' in memory and '.' in the store, Sales/Europe becomes Sales.Europe.
    auto toStore = [&](QString strText) {
        if (!cStoreDelimiter.isNull() && cStoreDelimiter != cDelimiter)
            strText.replace(cDelimiter, cStoreDelimiter);
        return strText;
    };
    QString strUnitPath = getNameAndPath();
    // Stripping before appending gives exactly one delimiter at the end: both Sales/Europe and
    // Sales/Europe/ become Sales/Europe/.
    Functions::eraseTrailingChars(&strUnitPath, cDelimiter);
    strUnitPath += cDelimiter;
    strUnitPath = toStore(strUnitPath);
    if (pDBMapper)
        Functions::eraseTrailingChars(&strUnitPath, cDelimiter);
    bResult = pDataSet->saveTextField(DF_UNIT_PATH, strUnitPath) && bResult;

    // 12.-13. Company, locations, country, arrangement.
    bResult = pDataSet->saveTextField(DF_COMPANY, getCompany()) && bResult;
    bResult = pDataSet->saveTextList(DF_LOCATION, QStringLiteral("Location"), getLocations(), false) && bResult;
    bResult = pDataSet->saveTextField(DF_COUNTRY, getCountryAsString(pOrgaDB->getLanguage())) && bResult;
    if (pDataSet->isFieldSet(DF_ARRANGEMENT))
        bResult = pDataSet->saveTextField(DF_ARRANGEMENT, toStore(getDepartmentPath(false))) && bResult;

    // 14.-15. Manager and members.
    const bool bCanonical = pDBMapper && pDBMapper->isSaveDepartmentMembersInCanonicalFormat();
    const QString strManager = bCanonical ? Functions::canonicalizeHierName(getManagerName())
                                          : Functions::abbreviateHierName(getManagerName());
    if (pDBMapper)
        bResult = pDataSet->saveNameIntoNameField(DF_MANAGER, strManager) && bResult;
    else
        bResult = pDataSet->saveTextField(DF_MANAGER, strManager) && bResult;
    bResult = pDataSet->saveTextField(DF_MANAGER_BY_LOGIN, getManagerLogin()) && bResult;
    QStringList strListMembers = aMembers.getMembersAsStringList(false, false, false);
    // Removing duplicates and sorting without regard to case make the stored list independent of
    // the order in which members joined.
    strListMembers.removeDuplicates();
    std::sort(strListMembers.begin(), strListMembers.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (bCanonical)
        Functions::canonicalizeHierNames(&strListMembers);
    else
        Functions::abbreviateHierNames(&strListMembers);
    if (pDBMapper)
        bResult = pDataSet->saveTextList(DF_MEMBERS, QStringLiteral("Member"), strListMembers, false) && bResult;
    else
        bResult = pDataSet->saveNamesIntoNameField(DF_MEMBERS, QStringLiteral("Member"), strListMembers) && bResult;
    // The logins form a list of their own. The names were sorted and freed of duplicates above, so
    // an entry here must not be matched to a name by its position.
    bResult = pDataSet->saveTextList(DF_MEMBERS_BY_LOGIN, QStringLiteral("Member"), aMembers.getMemberLogins(false),
                                     false) &&
              bResult;

    // 16. Stand-ins.
    const StandIns& rStandIns = getStandIns();
    if (pDBMapper)
    {
        // Writes the mapping file's own words, so the constructor's comparison with the disabled
        // value recognises them again.
        bResult = pDataSet->saveTextField(DF_SURROGATION_ENABLED, rStandIns.isEnabled()
                                                                      ? pDBMapper->getSurrogationEnabledValue()
                                                                      : pDBMapper->getSurrogationDisabledValue()) &&
                  bResult;
        if (pDBMapper->isSurrogatesAreSplit())
        {
            bResult = pDataSet->saveTextList(DF_SURROGATES, QStringLiteral("StandIn"),
                                             rStandIns.getPersonsAndMaterials(), false) &&
                      bResult;
            bResult =
                pDataSet->saveTextList(DF_SURROGATE_GROUPS, QStringLiteral("Group"), rStandIns.getGroups(), false) &&
                bResult;
        }
        else
        {
            bResult = pDataSet->saveTextList(DF_SURROGATES, QStringLiteral("StandIn"), rStandIns.getAllStandIns(),
                                             false) &&
                      bResult;
        }
    }
    else
    {
        bResult = pDataSet->saveNamesIntoNameField(DF_SURROGATES, QStringLiteral("StandIn"),
                                                   rStandIns.getAllStandIns()) &&
                  bResult;
        bResult = pDataSet->saveNumberFieldInt(DF_SURROGATION_ENABLED, rStandIns.isEnabled() ? 1 : 0) && bResult;
    }

    // 17.-20. Colours, author, source database, save flag, icon.
    bResult = pDataSet->saveTextField(DF_BACKGROUND_COLOR,
                                      getBkdColor() == QColor(Qt::lightGray)
                                          ? QString()
                                          : Functions::getColorAsString(getBkdColor(), QLatin1Char(';'))) &&
              bResult;
    // As with the background, the default is stored as an empty text, so black chosen by hand and
    // black by default look the same in the record.
    bResult = pDataSet->saveTextField(DF_FONT_COLOR, getFontColor() == QColor(Qt::black)
                                                         ? QString()
                                                         : Functions::getColorAsString(getFontColor(), QLatin1Char(';'))) &&
              bResult;
    bResult = pDataSet->saveTextField(DF_AUTHOR, strAuthor) && bResult;
    bResult = pDataSet->saveTextField(IF_SOURCE_DB, strSourceDB) && bResult;
    if (eInterface == INTF_NOTES && pDataSet->isFieldSet(DF_SAVE_FLAG))
        bResult = pDataSet->saveNumberFieldInt(DF_SAVE_FLAG, 1) && bResult;
    // A department without an icon gets a substitute: the mapping file's value, or the field's
    // default without a mapping file. If that is -1 too, 0 is stored. The change is made on a
    // local copy, so the icon in memory stays -1.
    int iStoredIcon = getIcon();
    if (iStoredIcon == -1)
        iStoredIcon = pDBMapper ? pDBMapper->getNoteUnitIconValue() : pDataSet->getDefaultFieldValueInt(DF_ICON, 0);
    if (iStoredIcon == -1)
        iStoredIcon = 0;
    bResult = pDataSet->saveNumberFieldInt(DF_ICON, iStoredIcon) && bResult;

    // 21. Photo.
    if (pOrgaDB->supportsDepartmentPhotos() && (isNewPhoto() || bNewRecord))
    {
        // The old attachment name is kept if the photo came from one, so the picture replaces that
        // attachment instead of adding a second under a computed name.
        const QString strLoadedFrom = getOriginalPhotoAttachmentName();
        const QString strAttachment = strLoadedFrom.isEmpty() ? computePhotoFileName() : strLoadedFrom;
        if (hasPhoto() &&
            pDataSet->savePixmap(DF_PHOTO, DF_PHOTO_ATTACHMENT, DF_PHOTO_ATTACHMENT_NAME, strLoadedFrom, strAttachment,
                                 getPhoto(false, false, false)) &&
            !bWriteAsNew)
            setOriginalPhotoAttachmentName(pDataSet->getPhotoAttachmentName());
    }
    // Written on each save and not just with a new photo, so the flag also follows a photo that
    // was removed.
    if (pDataSet->isFieldSet(IF_HAS_PHOTO))
        bResult = pDataSet->saveNumberFieldBool(IF_HAS_PHOTO, hasPhoto()) && bResult;

    // 22. Sub-department arrangement.
    if (eSubDepartmentAlignment == SDA_FOLLOW_GRAPH)
        bResult = pDataSet->deleteField(DF_SUB_DEPT_ARRANGEMENT) && bResult;
    else
        bResult = pDataSet->saveTextField(DF_SUB_DEPT_ARRANGEMENT, QString::number(int(eSubDepartmentAlignment))) &&
                  bResult;

    // 23.-24. Store; the marks are reset only when the record was stored.
    const bool bSaved = pDataSet->save();
    bResult = bSaved && bResult;
    // The changed mark survives a failed save, so the department can be saved again. The message
    // speaks of access rights and is left out for XML, where the return value alone reports the
    // failure.
    if (!bSaved)
    {
        if (eInterface != INTF_XML)
            Prompter::information(pAppWin, tr("Saving..."),
                                  tr("An error occured while saving the department '%1'.\nPlease make sure that you "
                                     "have the appropriate rights to save this department.")
                                      .arg(getNameAndPath()));
        delete pDataSet;
        return false;
    }
    // Taking over the assigned note ID lets the next save open this record instead of creating
    // another. If the store has none to give, the present one is kept.
    if (pDataSet->getNoteID() != -1)
        setNoteID(pDataSet->getNoteID());
    // Notes assigns the universal ID itself, so it is read back after storing, whereas the other
    // stores received it as a field above.
    if (eInterface == INTF_NOTES)
        setUNID(pDataSet->getDocumentUniversalID());
    // A copy does not bring the department's own record up to date, so its marks are reset only
    // after a normal save.
    if (!bWriteAsNew)
    {
        resetDirty();
        resetNew();
    }
    delete pDataSet;
    // May still be false although the record was stored, namely if one of the fields could not be
    // written.
    return bResult;
    QM_GUARD_END(false)
}
