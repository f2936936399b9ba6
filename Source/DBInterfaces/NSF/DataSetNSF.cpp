/*
 * Wraps one Notes document as a record and reads its fields as text, lists, numbers and dates. The
 * text, number and date readers go through fetchItem, which looks in aItemIndex if the items could
 * be listed and otherwise asks the document by name. The load methods with a field definition add
 * the mapping: it gives the field names to try and, for text, a default. reset puts another
 * document into the same record, so the index, the note ID and bWriteFailed have to change
 * together with aLNDocument. save refuses to store once bWriteFailed is set.
 */
#include "DBInterfaces/NSF/DataSetNSF.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/NSF/DBDatabaseNSF.h"
#include "DBInterfaces/NSF/NSFGuard.h"
#include "Functions/Functions.h"
#include "Prompt/Prompter.h"

#include <cstdio>

namespace
{
QString statusReport(LNSTATUS uStatus)
{
    return NotesInterface::getErrorCodeText(uStatus);
}

// Values that start with this text carry their real content between the marker and the next '#';
// see transformLSAField.
const QString LSA_MARKER = QStringLiteral("#~#");

// A reader's failure text around the field's name, made only when it fails:
// the readers run for every field of every document.
QString aboutField(const char* pszBefore, const QString& strFieldName, const char* pszAfter)
{
    return QLatin1String(pszBefore) + strFieldName + QLatin1String(pszAfter);
}
} // namespace

// The record is valid only for a document that is present, open and not a response. In the other
// cases, and after an exception, the object still exists, but with bValid false and the note ID
// -1.
DataSetNSF::DataSetNSF(DBDatabaseNSF* pDBDatabaseNSF, DATA_SET_TYPE eNewDataSetType, const LNDocument& aDocument,
                       bool bNew, bool bDirty)
    : DataSet(pDBDatabaseNSF, eNewDataSetType, bNew, bDirty)
{
    try
    {
        pNotesInterface = pDBDatabaseNSF ? pDBDatabaseNSF->getNotesInterface() : nullptr;
        aLNDocument = aDocument;
        if (!aLNDocument.IsNull() && aLNDocument.IsOpen() && !aLNDocument.IsResponse())
            iNoteID = aLNDocument.GetNoteID();
        else
        {
            bValid = false;
            iNoteID = -1;
        }
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(statusReport(uStatus));
        bValid = false;
        iNoteID = -1;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        bValid = false;
        iNoteID = -1;
    }
}

// Closes the document if it is still open. Exceptions are caught and logged, because none may
// leave a destructor.
DataSetNSF::~DataSetNSF()
{
    try
    {
        if (!aLNDocument.IsNull() && aLNDocument.IsOpen())
        {
            const LNSTATUS uStatus = aLNDocument.Close();
            if (uStatus != LNNOERROR)
                QM_LOG_ERROR(QStringLiteral("Document could not be closed. ") + statusReport(uStatus));
        }
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("Document could not be closed. ") + statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    aLNDocument = LNDocument();
}

// Lets a view walk reuse this record for its next document. The new document should be open
// already, since it is taken over as it is. False comes only from the guard, and
// DBTableNSF::getNextDocument then deletes the record.
bool DataSetNSF::reset(const LNDocument& aNewDocument)
{
    QM_NSF_GUARD_BEGIN
    if (!aLNDocument.IsNull() && aLNDocument.IsOpen())
    {
        // A failed close of the old document is only logged, so that it does not stop the walk.
        const LNSTATUS uStatus = aLNDocument.Close();
        if (uStatus != LNNOERROR)
            QM_LOG_WARN(QStringLiteral("Error while closing a LNDocument. IBM Notes error code: %1, which means: %2.")
                            .arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus)));
    }
    aLNDocument = aNewDocument;
    // The index belongs to the old document. If it were kept, fetchItem would go on answering with
    // that document's items.
    forgetItemIndex();
    bWriteFailed = false;
    // The question about a corrupted bitmap is asked once per document: the
    // next document of a view walk may ask again.
    bBitmapQuestionAsked = false;
    iNoteID = aLNDocument.IsNull() ? -1 : aLNDocument.GetNoteID();
    if (iNoteID < 1)
        QM_LOG_WARN(QStringLiteral("iNoteID is not valid: ") + QString::number(iNoteID));
    return true;
    QM_NSF_GUARD_END(false, QString())
}

LNString DataSetNSF::getLNString(const QString& strText)
{
    return NotesInterface::getLNString(strText);
}

QString DataSetNSF::getStringFromLNString(const LNString& rLNString)
{
    return NotesInterface::getStringFromLNString(rLNString);
}

// Puts the item of that name into pItem and answers whether it did. A missing field is no error
// and is not logged, so callers answer with their empty or default value; a failed GetItem is
// logged with the text built from pszBefore and pszAfter.
bool DataSetNSF::fetchItem(const QString& strFieldName, const char* pszBefore, const char* pszAfter, LNItem* pItem)
{
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return false;
    }
    if (strFieldName.isEmpty())
        return false;
    // Once the items are listed, the index alone decides whether a field exists. An item added to
    // the document later is not found until forgetItemIndex has been called.
    if (hasItemIndex())
        return aItemIndex.find(strFieldName, pItem);
    const LNString aName = getLNString(strFieldName);
    if (!aLNDocument.HasItem(aName))
        return false;
    const LNSTATUS uStatus = aLNDocument.GetItem(aName, pItem);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(aboutField(pszBefore, strFieldName, pszAfter) + statusReport(uStatus));
        return false;
    }
    return true;
}

// Reads the index on first use, so a record whose fields are never asked for does not pay for the
// listing. False is no failure of the record: fetchItem then looks up the field by name.
bool DataSetNSF::hasItemIndex()
{
    if (aItemIndex.isRead())
        return true;
    if (aLNDocument.IsNull() || !aLNDocument.IsOpen())
        return false;
    LNSTATUS uStatus = LNNOERROR;
    if (!aItemIndex.read(aLNDocument, &uStatus))
    {
        // Each field is then asked for by name.
        QM_LOG_WARN(QStringLiteral("The items of the document could not be listed. ") + statusReport(uStatus));
        return false;
    }
    return true;
}

void DataSetNSF::forgetItemIndex()
{
    aItemIndex.clear();
}

// --- text ------------------------------------------------------------------------------------

QString DataSetNSF::getTextField(const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    LNItem aItem;
    if (!fetchItem(strFieldName, "The field '", "' could not be read. call document.getItem() failed. ", &aItem))
        return QString();
    switch (aItem.GetType())
    {
    case LNITEMTYPE_RICHTEXT:
        // The item only served to find out the type. It is released before the rich text is read
        // through the document by its name.
        aItem = LNItem();
        return getRichtextFieldAsString(strFieldName);
    case LNITEMTYPE_TEXT:
    {
        const LNText aText(aItem);
        LNString aValue;
        const LNSTATUS uStatus = aText.GetText(&aValue, ";");
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(aboutField("The field '", strFieldName, "' could not be read. lnText.GetText() failed. ") +
                         statusReport(uStatus));
            return QString();
        }
        return getStringFromLNString(aValue);
    }
    default:
        QM_LOG_ERROR(strFieldName + QStringLiteral(" is not of type text or richtext"));
        return QString();
    }
    QM_NSF_GUARD_END(QString(), aboutField("The field '", strFieldName, "' could not be read. lnText.GetText() failed. "))
}

// Gives the entries of a text field one by one. With a mapper in use, an entry is also split at
// its commas, so the result can be longer than the list stored in the document.
QStringList DataSetNSF::getTextList(const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    LNItem aItem;
    if (!fetchItem(strFieldName, "The text list field '", "' could not be read. document.getItem() failed. ", &aItem))
        return QStringList();
    const LNText aText(aItem);
    const bool bSplitAtCommas = isDBMapperUsed();
    QStringList strList;
    const LNINT iCount = aText.GetCount();
    strList.reserve(iCount);
    for (LNINT i = 0; i < iCount; ++i)
    {
        const QString strEntry = getStringFromLNString(aText[i]);
        if (!bSplitAtCommas)
        {
            strList.append(strEntry.trimmed());
            continue;
        }
        // Empty parts are kept: "red,,blue" gives three entries, the middle one empty. An entry
        // without a comma stays one entry.
        for (QString strPart : strEntry.split(QLatin1Char(','), Qt::KeepEmptyParts))
        {
            Functions::trim(&strPart, QLatin1Char(' '));
            strList.append(strPart);
        }
    }
    return strList;
    QM_NSF_GUARD_END(QStringList(),
                     aboutField("The text list field '", strFieldName, "' could not be read. document.getItem() failed. "))
}

QString DataSetNSF::getTimeDateFieldAsString(const QString& strFieldName)
{
    // An empty name is reported here only if there is a document. Without one, the call runs on
    // into fetchItem, which logs the missing document instead.
    QM_NSF_GUARD_BEGIN
    if (!aLNDocument.IsNull() && strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return QString();
    }
    LNItem aItem;
    if (!fetchItem(strFieldName, "The time date field '", "' could not be read. document.getItem() failed. ", &aItem))
        return QString();
    // The item is read as text without a check of its type, and several values are joined by
    // semicolons. The result is thus meant for display; loadDateField gives a real date.
    const LNText aText(aItem);
    LNString aValue;
    const LNSTATUS uStatus = aText.GetText(&aValue, ";");
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(aboutField("The time date field '", strFieldName, "' could not be read. lnText.GetText() failed. ") +
                     statusReport(uStatus));
        return QString();
    }
    return getStringFromLNString(aValue);
    QM_NSF_GUARD_END(QString(), aboutField("The time date field '", strFieldName, "' could not be read. "))
}

// Reads through the document by name and does not use the item index, so it also works for callers
// that have already released their item.
QString DataSetNSF::getRichtextFieldAsString(const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return QString();
    }
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return QString();
    }
    return NotesInterface::getRichtextFieldAsString(&aLNDocument, strFieldName);
    QM_NSF_GUARD_END(QString(), QString())
}

// Takes the third part between '#' signs of a value that starts with the marker: "#~#Sales#7"
// splits into an empty part, "~", "Sales" and "7" and gives "Sales". The marker alone gives an
// empty string, and a value without the marker comes back unchanged.
QString DataSetNSF::transformLSAField(const QString& strValue)
{
    if (!strValue.startsWith(LSA_MARKER))
        return strValue;
    return strValue.section(QLatin1Char('#'), 2, 2);
}

// Changes the list in place and keeps the number and order of its entries. Only a null list gives
// false.
bool DataSetNSF::transformLSAFields(QStringList* pStrList)
{
    if (!pStrList)
    {
        QM_LOG_NULL(pStrList);
        return false;
    }
    for (QString& rEntry : *pStrList)
        rEntry = transformLSAField(rEntry);
    return true;
}

// Strips the marker whether or not a mapper is in use, unlike getFieldValueString, which does so
// only with a mapper.
QString DataSetNSF::loadTextField(const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    return transformLSAField(getTextField(strFieldName));
    QM_NSF_GUARD_END(QString(), QString())
}

// Tries the field names of the definition in their order and answers the first value that is not
// empty. The default text is used when no name gives one.
QString DataSetNSF::loadTextField(FieldDef* pFieldDef)
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return QString();
    }
    if (!pFieldDef)
    {
        QM_LOG_WARN(QStringLiteral("pFieldDef is empty"));
        return QString();
    }
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        if (strName.isEmpty())
            continue;
        // The marker is stripped before the test, so a field that holds nothing but "#~#" counts
        // as empty and the next name is tried.
        const QString strValue = transformLSAField(getTextField(strName));
        if (!strValue.isEmpty())
            return strValue;
    }
    return pFieldDef->getDefaultText();
    QM_NSF_GUARD_END(QString(), QString())
}

// Joins the entries of all named fields into one list, where loadTextField stops at the first
// field with a value. Fields with the entries a, b and c, d give a, b, c, d. The second parameter
// is not used.
QStringList DataSetNSF::loadTextList(int iFieldID, QChar)
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return QStringList();
    }
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return QStringList();
    QStringList strList;
    for (const QString& strName : pFieldDef->getFieldNames())
        if (!strName.isEmpty())
            strList += getTextList(strName);
    if (isDBMapperUsed())
        transformLSAFields(&strList);
    // The default is added only if no field gave an entry. A single empty entry already counts as
    // content and keeps the default out.
    if (strList.isEmpty() && pFieldDef->hasDefaultValue())
        strList.append(pFieldDef->getDefaultText());
    return strList;
    QM_NSF_GUARD_END(QStringList(), QString())
}

// Works on one field name without a definition, so there is no default: a missing field gives an
// empty list.
QStringList DataSetNSF::loadTextList2(const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return QStringList();
    }
    QStringList strList = getTextList(strFieldName);
    if (isDBMapperUsed())
        transformLSAFields(&strList);
    return strList;
    QM_NSF_GUARD_END(QStringList(), QString())
}

QString DataSetNSF::getFieldValueString(const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return QString();
    }
    // Runs of white space, line breaks included, become one blank, and the ends are trimmed. This
    // comes before the marker test, so blanks in front of a marker do not hide it.
    const QString strValue = getTextField(strFieldName).simplified();
    return isDBMapperUsed() ? transformLSAField(strValue) : strValue;
    QM_NSF_GUARD_END(QString(), QString())
}

// Uses only the first field name of the definition and does not fall back on further names or the
// default text, as loadTextField does.
QString DataSetNSF::getFieldValueString(int iFieldID)
{
    QM_NSF_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return QString();
    }
    const QString strFieldName = pFieldDef->getFieldName(0);
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return QString();
    }
    return getFieldValueString(strFieldName);
    QM_NSF_GUARD_END(QString(), QString())
}

// The name is taken from field ID 1 of the mapping. If that has no name, the answer is empty and
// nothing is logged.
QString DataSetNSF::getTypeFieldValue()
{
    QM_NSF_GUARD_BEGIN
    const QString strName = getFieldName(1);
    if (strName.isEmpty())
        return QString();
    const QString strValue = loadTextField(strName);
    return isDBMapperUsed() ? transformLSAField(strValue) : strValue;
    QM_NSF_GUARD_END(QString(), QString())
}

// Follows the same order as loadTextField with a definition: the first name with text wins, then
// the default text. The marker is not looked for in rich text.
QString DataSetNSF::loadRichTextField(int iFieldID)
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return QString();
    }
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef || pFieldDef->getFieldNames().isEmpty())
        return QString();
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        if (strName.isEmpty())
            continue;
        const QString strValue = getRichtextFieldAsString(strName);
        if (!strValue.isEmpty())
            return strValue;
    }
    return pFieldDef->getDefaultText();
    QM_NSF_GUARD_END(QString(), QString())
}

// Tells whether the field can be treated as plain text. Only a rich text item is really examined;
// a field that is not mapped, is absent, cannot be read or has another type counts as plain. A
// missing document or an empty field name gives false.
bool DataSetNSF::doesRichTextFieldContainPlainTextOnly(int iFieldID)
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return false;
    }
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return true;
    // For these two field types of the mapping the answer is given without a look at the document.
    if (pFieldDef->getFieldType() == 1 || pFieldDef->getFieldType() == 2)
        return true;
    const QString strName = pFieldDef->getFieldName(0);
    if (strName.isEmpty())
        return false;
    const LNString aName = getLNString(strName);
    if (!aLNDocument.HasItem(aName))
        return true;
    LNItem aItem;
    const LNSTATUS uStatus = aLNDocument.GetItem(aName, &aItem);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(QStringLiteral("Could not get the field '") + strName + QStringLiteral("'. ") +
                     statusReport(uStatus));
        return true;
    }
    if (aItem.GetType() != LNITEMTYPE_RICHTEXT)
        return true;
    return LNRichText(aItem).IsPlainText() != 0;
    QM_NSF_GUARD_END(true, QString())
}

// --- numbers and dates ------------------------------------------------------------------------

double DataSetNSF::loadNumberFieldDouble(FieldDef* pFieldDef, double fDefault)
{
    try
    {
        if (aLNDocument.IsNull())
        {
            QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
            return fDefault;
        }
        if (!pFieldDef)
        {
            QM_LOG_NULL(pFieldDef);
            return fDefault;
        }
        const QString strFieldName = pFieldDef->getFieldName(0);
        if (strFieldName.isEmpty())
        {
            QM_LOG_EMPTY(strFieldName);
            return fDefault;
        }
        LNItem aItem;
        if (!fetchItem(strFieldName, "Could not get the numeric field '", "'. Returning default value. ", &aItem))
            return fDefault;
        if (aItem.GetType() == LNITEMTYPE_NUMBERS)
        {
            const LNNumbers aNumbers(aItem);
            return aNumbers.GetCount() > 0 ? aNumbers[0] : fDefault;
        }
        QM_LOG_ERROR(QStringLiteral("Could not get the numeric field '") + strFieldName +
                     QStringLiteral("'. It is of wrong type ") + getItemTypeAsString(aItem.GetType()));
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("Could not get the numeric field. Returning default value. ") +
                     statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "Could not get the numeric field.", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return fDefault;
}

// Accepts a number item or a text item under the first field name. A missing field, an empty value
// and any other item type give iDefault.
int DataSetNSF::loadNumberFieldInt(FieldDef* pFieldDef, int iDefault)
{
    try
    {
        if (aLNDocument.IsNull())
        {
            QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
            return iDefault;
        }
        if (!pFieldDef)
        {
            QM_LOG_NULL(pFieldDef);
            return iDefault;
        }
        const QString strFieldName = pFieldDef->getFieldName(0);
        if (strFieldName.isEmpty())
            return iDefault;
        LNItem aItem;
        if (!fetchItem(strFieldName, "Could not get the numeric field '", "'. Returning default value. ", &aItem))
            return iDefault;
        switch (aItem.GetType())
        {
        case LNITEMTYPE_NUMBERS:
        {
            const LNNumbers aNumbers(aItem);
            // Truncated toward zero: 2.9 gives 2, -2.9 gives -2.
            return aNumbers.GetCount() > 0 ? static_cast<int>(aNumbers[0]) : iDefault;
        }
        case LNITEMTYPE_TEXT:
        {
            // The text is read anew through getTextField, so the item is released first. A field
            // with the text "42" gives 42.
            aItem = LNItem();
            const QString strText = getTextField(strFieldName);
            if (strText.isEmpty())
                return iDefault;
            return strText.toInt(nullptr, 10);
        }
        default:
            QM_LOG_ERROR(QStringLiteral("Could not get the numeric field '") + strFieldName +
                         QStringLiteral("'. It is of wrong type ") + getItemTypeAsString(aItem.GetType()));
            return iDefault;
        }
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("Could not read the numeric field. Returning default value. ") +
                     statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "Could not get the numeric field. Returning default value.", __FILE__,
                          Q_FUNC_INFO, __LINE__);
    }
    return iDefault;
}

// Answers the first named field that exists and has a value. There is no default text here: if no
// field fits, the result is empty.
QString DataSetNSF::loadTimeDateFieldAsString(int iFieldID)
{
    QM_NSF_GUARD_BEGIN
    FieldDef* pFieldDef = getFieldDef(iFieldID);
    if (!pFieldDef)
        return QString();
    for (const QString& strName : pFieldDef->getFieldNames())
    {
        // The existence test asks the document itself, so a name that it does not have is skipped
        // without a read.
        if (strName.isEmpty() || !doesThisFieldExist(strName))
            continue;
        const QString strValue = getTimeDateFieldAsString(strName);
        if (!strValue.isEmpty())
            return strValue;
    }
    return QString();
    QM_NSF_GUARD_END(QString(), QString())
}

// Reads a date from a text item or from a date item and drops the time of day. Of several values
// only the first counts. A null QDate stands for a missing field, an empty value and a failure
// alike; the log tells the failures apart.
QDate DataSetNSF::loadDateField(const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return QDate();
    }
    if (strFieldName.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("Parameter strFieldName is empty"));
        return QDate();
    }
    const char* const pszField = "The time date field '";
    const char* const pszFetchFailure = "' could not be read. document.getItem() failed. ";
    LNItem aItem;
    if (!fetchItem(strFieldName, pszField, pszFetchFailure, &aItem))
        return QDate();
    if (aItem.GetType() == LNITEMTYPE_TEXT)
    {
        aItem = LNItem();
        // getTextList also splits at commas when a mapper is in use, so there only the part before
        // the first comma is taken as the date.
        const QStringList strList = getTextList(strFieldName);
        if (strList.isEmpty() || strList.first().isEmpty())
            return QDate();
        return getDateFromString(strList.first());
    }
    LNDatetimes aDates;
    // The item is fetched a second time, now as LNDatetimes, which gives access to the single date
    // values. The type is checked afterwards, so that a field of another kind is logged and not
    // read as a date.
    const LNSTATUS uStatus = aLNDocument.GetItem(getLNString(strFieldName), &aDates);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(aboutField(pszField, strFieldName, pszFetchFailure) + statusReport(uStatus));
        return QDate();
    }
    if (aDates.GetType() != LNITEMTYPE_DATETIMES)
    {
        QM_LOG_ERROR(aboutField(pszField, strFieldName, "' could not be read. The field is of wrong type ") +
                     getItemTypeAsString(aDates.GetType()));
        return QDate();
    }
    if (aDates.GetCount() == 0)
        return QDate();
    const LNDatetime aValue = aDates[0];
    return QDate(aValue.GetYear(), aValue.GetMonth(), aValue.GetDay());
    QM_NSF_GUARD_END(QDate(), aboutField("The time date field '", strFieldName, "' could not be read. "))
}

// Reads day, month and year in this order, with dots or slashes between them: "24.12.2023" gives
// 24 December 2023, and "3/4/2020" gives 3 April 2020. Text after the year is ignored, so a time
// may follow. Anything that is not a real date gives a null QDate.
QDate DataSetNSF::getDateFromString(const QString& strDate)
{
    QM_NSF_GUARD_BEGIN
    if (strDate.isEmpty())
        return QDate();
    const QByteArray aLatin1 = strDate.toLatin1();
    int iDay = 0;
    int iMonth = 0;
    int iYear = 0;
    int iScanned = 0;
    // At least two separators are required before the text is scanned. If both kinds occur twice,
    // the dots decide.
    if (strDate.count(QLatin1Char('.')) >= 2)
        iScanned = std::sscanf(aLatin1.constData(), "%d.%d.%d", &iDay, &iMonth, &iYear);
    else if (strDate.count(QLatin1Char('/')) >= 2)
        iScanned = std::sscanf(aLatin1.constData(), "%d/%d/%d", &iDay, &iMonth, &iYear);
    else
    {
        QM_LOG_WARN(QStringLiteral("strDate could not be evaluated: ") + strDate);
        return QDate();
    }
    if (iScanned == EOF || iScanned <= 0)
    {
        QM_LOG_WARN(QStringLiteral("Scanning error. iScanned = ") + QString::number(iScanned == EOF ? -1 : iScanned));
        return QDate();
    }
    // A text such as "24.12." has two dots but yields only two numbers. It is dropped without a
    // log entry, while a scan that yields no number at all is logged above.
    if (iScanned < 3)
        return QDate();
    const QDate aDate(iYear, iMonth, iDay);
    return aDate.isValid() ? aDate : QDate();
    QM_NSF_GUARD_END(QDate(), QString())
}

// Names an item type for log texts and for getAllFields. A number without a case here, such as 17,
// gives "any" and is not an error.
QString DataSetNSF::getItemTypeAsString(quint32 uItemType)
{
    switch (uItemType)
    {
    case 0: return QStringLiteral("unsupported");
    case 1: return QStringLiteral("richtext");
    case 2: return QStringLiteral("collation");
    case 3: return QStringLiteral("object");
    case 4: return QStringLiteral("noterefs");
    case 5: return QStringLiteral("view-format");
    case 6: return QStringLiteral("icon");
    case 7: return QStringLiteral("notelinks");
    case 8: return QStringLiteral("signature");
    case 9: return QStringLiteral("seal");
    case 10: return QStringLiteral("sealdata");
    case 11: return QStringLiteral("seal-list");
    case 12: return QStringLiteral("highlights");
    case 13: return QStringLiteral("worksheet-data");
    case 14: return QStringLiteral("userdata");
    case 15: return QStringLiteral("query");
    case 16: return QStringLiteral("action");
    case 18: return QStringLiteral("viewmap-dataset");
    case 19: return QStringLiteral("viewmap-layout");
    case 20: return QStringLiteral("lsobject");
    case 21: return QStringLiteral("html");
    case 22: return QStringLiteral("shed-list");
    case 256: return QStringLiteral("error");
    case 512: return QStringLiteral("unavailable");
    case 769: return QStringLiteral("numbers");
    case 1025: return QStringLiteral("datetimes");
    case 1281: return QStringLiteral("text");
    case 1536: return QStringLiteral("formula");
    case 1792: return QStringLiteral("userid");
    case 0x80000000u: return QStringLiteral("unknown");
    case 0x80000001u: return QStringLiteral("fonttable");
    case 0x80000401u: return QStringLiteral("datetimeranges");
    default: return QStringLiteral("any");
    }
}

// --- the document -----------------------------------------------------------------------------

int DataSetNSF::convertBoolToInt(bool bValue)
{
    return bValue ? 1 : 0;
}

INTERFACE_TYPE DataSetNSF::getInterfaceType()
{
    return INTF_NOTES;
}

bool DataSetNSF::isResponseDocument()
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull() || !aLNDocument.IsOpen())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL or not open."));
        return false;
    }
    return aLNDocument.IsResponse() != 0;
    QM_NSF_GUARD_END(false, QString())
}

// Asks the document again at each call, so a record whose document has been closed since is no
// longer valid, even though bValid is still true.
bool DataSetNSF::isValid()
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull() || !aLNDocument.IsOpen())
        return false;
    return bValid;
    QM_NSF_GUARD_END(false, QString())
}

// Answers the stored ID and asks the document only while that is -1. reset and save write iNoteID
// themselves, so the stored value keeps up with the document.
int DataSetNSF::getNoteID()
{
    QM_NSF_GUARD_BEGIN
    if (iNoteID != -1)
        return iNoteID;
    if (!aLNDocument.IsNull() && aLNDocument.IsOpen())
    {
        iNoteID = aLNDocument.GetNoteID();
        return iNoteID;
    }
    return -1;
    QM_NSF_GUARD_END(-1, QString())
}

// Stores the document and answers whether it was stored. Failures to open or to save are shown to
// the user and logged; the refusal after a failed write is only logged. A document that is closed
// is opened first.
bool DataSetNSF::save()
{
    try
    {
        if (aLNDocument.IsNull())
        {
            QM_LOG_ERROR(QStringLiteral("aLNDocument is NULL"));
            return false;
        }
        // Stored now, the document would hold the new values of some items
        // and the old value of the one that failed.
        if (bWriteFailed)
        {
            AppWin::endWait();
            QM_LOG_ERROR(QStringLiteral("The document was not saved: not every item could be written into it. "
                                        "Document UNID: ") +
                         getDocumentUniversalID());
            return false;
        }
        if (!aLNDocument.IsOpen())
        {
            const LNSTATUS uStatus = aLNDocument.Open(0);
            if (uStatus != LNNOERROR)
            {
                AppWin::endWait();
                const QString strText = tr("A document could not be opened for saving. IBM Notes error code: %1, which "
                                           "means: %2")
                                            .arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus));
                Prompter::warning(pAppWin, tr("Saving Document Failed"), strText, QMessageBox::Ok);
                QM_LOG_ERROR(strText);
                return false;
            }
        }
        LNSTATUS uStatus = LNNOERROR;
        // Save can report its failure as a return value or as an exception. This inner try turns
        // both into one status, so the user gets the same message in either case.
        try
        {
            uStatus = aLNDocument.Save(0);
        }
        catch (LNSTATUS uThrown)
        {
            uStatus = uThrown;
        }
        if (uStatus == LNNOERROR)
        {
            // A document saved for the first time gets its note ID here.
            iNoteID = aLNDocument.GetNoteID();
            // Only a successful save clears the mark for a new record; after a failure the record
            // keeps its state.
            resetNew();
            return true;
        }
        AppWin::endWait();
        const QString strText =
            tr("A document could not be saved.\n\nIBM Notes error code: %1, which means: '%2'.\nDocument UNID: %3")
                .arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus), getDocumentUniversalID());
        Prompter::critical(pAppWin, tr("Saving Document Failed"), strText, QMessageBox::Ok);
        QM_LOG_ERROR(strText);
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(statusReport(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return false;
}

// Opens the document if needed and leaves it open. Failures give an empty string, so save can put
// the result into its messages without a check.
QString DataSetNSF::getDocumentUniversalID()
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return QString();
    }
    if (!aLNDocument.IsOpen())
    {
        const LNSTATUS uStatus = aLNDocument.Open(0);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(QStringLiteral("UNID could not be retrieved. ") + statusReport(uStatus));
            return QString();
        }
    }
    LNUniversalID aUnid;
    const LNSTATUS uStatus = aLNDocument.GetUniversalID(&aUnid);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(QStringLiteral("UNID could not be retrieved. ") + statusReport(uStatus));
        return QString();
    }
    if (aUnid.IsNull())
        return QString();
    return getStringFromLNString(aUnid.GetText());
    QM_NSF_GUARD_END(QString(), QStringLiteral("UNID could not be retrieved. "))
}

// Gives names and types in turn: the name of item i stands at position 2 * i and its type text
// right behind it, so three items give six entries. Callers must step through the list in pairs.
QStringList DataSetNSF::getAllFields()
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_ERROR(QStringLiteral("aLNDocument is NULL"));
        return QStringList();
    }
    if (!aLNDocument.IsOpen())
    {
        QM_LOG_ERROR(QStringLiteral("document is not open"));
        return QStringList();
    }
    LNItemArray aItems;
    const LNSTATUS uStatus = aLNDocument.GetItems(&aItems);
    if (uStatus != LNNOERROR)
    {
        QM_LOG_ERROR(QStringLiteral("Could not retrieve fields. ") + statusReport(uStatus));
        return QStringList();
    }
    QStringList strList;
    strList.reserve(aItems.GetCount() * 2);
    for (LNINT i = 0; i < aItems.GetCount(); ++i)
    {
        const LNItem aItem = aItems[i];
        strList.append(getStringFromLNString(aItem.GetName()));
        strList.append(getItemTypeAsString(aItem.GetType()));
    }
    return strList;
    QM_NSF_GUARD_END(QStringList(), QStringLiteral("Could not retrieve fields. "))
}

// Asks the document directly and not the item index, so the answer also holds for items added
// after the index was read. A missing or closed document gives false with a warning, an empty name
// false without one.
bool DataSetNSF::doesThisFieldExist(const QString& strFieldName)
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return false;
    }
    if (!aLNDocument.IsOpen())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is not open"));
        return false;
    }
    if (strFieldName.isEmpty())
        return false;
    return aLNDocument.HasItem(getLNString(strFieldName)) != 0;
    QM_NSF_GUARD_END(false, QString())
}

// Gives the creation time in the text form that Notes makes of it, which is meant for display and
// not for getDateFromString.
QString DataSetNSF::getCurDocCreatedAsString()
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return QString();
    }
    return getStringFromLNString(aLNDocument.GetCreated().GetText());
    QM_NSF_GUARD_END(QString(), QStringLiteral("Creation date time could not be queried. "))
}

// Works like getCurDocCreatedAsString, but the value describes the document as Notes holds it, so
// it has to be read anew after a save.
QString DataSetNSF::getCurDocLastModifiedAsString()
{
    QM_NSF_GUARD_BEGIN
    if (aLNDocument.IsNull())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
        return QString();
    }
    return getStringFromLNString(aLNDocument.GetLastModified().GetText());
    QM_NSF_GUARD_END(QString(), QStringLiteral("Last modification date time could not be queried. "))
}
