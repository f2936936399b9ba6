// The item writers of a Notes record: text, text lists, names, numbers,
// booleans, dates and plain rich text. Each write replaces the item of that
// name in the document in memory, whatever its type; an empty value removes
// the item instead. Nothing is stored before the record's save.
//
// A write whose Notes call fails (returned or thrown) marks the record, and
// the record then refuses its save: the document would otherwise be stored
// with some items new and the failed one old. A write refused for its
// arguments (no document, no definition, no item name) changes nothing and
// does not mark the record.

#include "DBInterfaces/NSF/DataSetNSF.h"

#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/NSF/NSFGuard.h"
#include "Functions/Functions.h"

namespace
{
// Every field definition carries this flag unless its catalogue sets others;
// a text list written with the flag false goes without it.
const int ITEM_FLAG_SUMMARY = LNITEMFLAGS_SUMMARY;
const int ITEM_FLAG_NAMES = LNITEMFLAGS_NAMES;

QString firstName(const FieldDef* pFieldDef)
{
    return pFieldDef->getFieldNames().value(0);
}
} // namespace

// A failed Notes call of a write: logged with the operation's text and the
// status report, and the record marked.
#define QM_NSF_WRITE_FAILED(strText, uStatus)                                                                      \
    (bWriteFailed = true,                                                                                          \
     logError(QString(strText) + NotesInterface::getErrorCodeText(uStatus), __FILE__, Q_FUNC_INFO, __LINE__), false)

#define QM_NSF_WRITE_BEGIN try {
// A thrown status is told like a returned one, a standard exception at fatal
// level with the context; both mark the record.
#define QM_NSF_WRITE_END(strStatusText, strContext)                                    \
    }                                                                                  \
    catch (LNSTATUS uThrownStatus)                                                     \
    {                                                                                  \
        return QM_NSF_WRITE_FAILED(strStatusText, uThrownStatus);                      \
    }                                                                                  \
    catch (const std::exception& rException)                                           \
    {                                                                                  \
        bWriteFailed = true;                                                           \
        logFatalException(rException, QString(strContext), __FILE__, Q_FUNC_INFO, __LINE__); \
        return false;                                                                  \
    }

// A write needs the document, the field's definition and its item name;
// without them nothing is written and the record is not marked.
bool DataSetNSF::canWriteField(const FieldDef* pFieldDef, const QString& strFieldName)
{
    if (!hasDocument())
        return false;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    return true;
}

bool DataSetNSF::hasDocument()
{
    if (!aLNDocument.IsNull())
        return true;
    QM_LOG_WARN(QStringLiteral("aLNDocument is NULL"));
    return false;
}

LNSTATUS DataSetNSF::createItem(const QString& strFieldName, const LNItem& rValue, int iFlags)
{
    forgetItemIndex();
    return aLNDocument.CreateItem(getLNString(strFieldName), rValue, static_cast<LNITEMFLAGS>(iFlags),
                                  LNITEMOPTION_DELETE_APPEND, nullptr);
}

// ---- removing ----

bool DataSetNSF::deleteField(const QString& strFieldName)
{
    const QString strText = QStringLiteral("The field '") + strFieldName +
                            QStringLiteral("' could not be deleted. Call document.DeleteItem() failed. ");
    QM_NSF_WRITE_BEGIN
    if (!hasDocument())
        return false;
    if (strFieldName.isEmpty())
        return true;
    if (!aLNDocument.IsOpen())
    {
        QM_LOG_WARN(QStringLiteral("aLNDocument is not open"));
        return true;
    }
    // Asked here and not through doesThisFieldExist: a failed question must
    // fail the write, not read as "nothing to remove".
    const LNString aName = getLNString(strFieldName);
    if (!aLNDocument.HasItem(aName))
        return true;
    forgetItemIndex();
    const LNSTATUS uStatus = aLNDocument.DeleteItem(aName);
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, QString())
}

// ---- text ----

bool DataSetNSF::writeText(const QString& strFieldName, const QString& strValue, int iFlags)
{
    const QString strText = QStringLiteral("Could not write the string '") + strValue +
                            QStringLiteral("' to text field '") + strFieldName + QStringLiteral("'. ");
    QM_NSF_WRITE_BEGIN
    if (strValue.isEmpty())
        return deleteField(strFieldName);
    LNText aText;
    LNSTATUS uStatus = aText.SetValue(getLNString(strValue), TRUE);
    if (uStatus == LNNOERROR)
        uStatus = createItem(strFieldName, aText, iFlags);
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, strText.trimmed())
}

bool DataSetNSF::saveTextField(const QString& strFieldName, const QString& strValue)
{
    QM_GUARD_BEGIN
    if (!hasDocument())
        return false;
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    return writeText(strFieldName, strValue, ITEM_FLAG_SUMMARY);
    QM_GUARD_END(false)
}

bool DataSetNSF::saveTextField(FieldDef* pFieldDef, const QString& strValue)
{
    QM_GUARD_BEGIN
    if (!hasDocument())
        return false;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = firstName(pFieldDef);
    // No Notes item has an empty name: nothing to write.
    if (strFieldName.isEmpty())
    {
        if (strValue.isEmpty())
            return true;
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    return writeText(strFieldName, strValue, pFieldDef->getFlags());
    QM_GUARD_END(false)
}

bool DataSetNSF::saveTextList(const QString& strFieldName, const QString&, const QStringList& strListValues,
                              bool bSummary)
{
    const QString strText = QStringLiteral("Could not write text list to field '") + strFieldName +
                            QStringLiteral("'. ");
    QM_NSF_WRITE_BEGIN
    if (!hasDocument())
        return false;
    if (strFieldName.isEmpty())
    {
        if (strListValues.isEmpty())
            return true;
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    if (strListValues.isEmpty())
        return deleteField(strFieldName);
    // A Notes text list keeps its entries apart: no separator; empty entries
    // are written as they are.
    LNText aText;
    LNSTATUS uStatus = LNNOERROR;
    for (const QString& strValue : strListValues)
    {
        uStatus = aText.Insert(aText.GetCount(), getLNString(strValue));
        if (uStatus != LNNOERROR)
            break;
    }
    if (uStatus == LNNOERROR)
        uStatus = createItem(strFieldName, aText, bSummary ? ITEM_FLAG_SUMMARY : 0);
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, QStringLiteral("Could not write text list to field ") + strFieldName)
}

bool DataSetNSF::saveTextList(FieldDef* pFieldDef, const QString& strSubTagName, const QStringList& strListValues,
                              bool bSummary)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = firstName(pFieldDef);
    if (strFieldName.isEmpty())
    {
        QM_LOG_EMPTY(strFieldName);
        return false;
    }
    return saveTextList(strFieldName, strSubTagName, strListValues, bSummary);
    QM_GUARD_END(false)
}

// ---- names ----

bool DataSetNSF::saveNamesIntoNameField(FieldDef* pFieldDef, const QString&, const QStringList& strListNames)
{
    const QString strFieldName = pFieldDef ? firstName(pFieldDef) : QString();
    const QString strText = QStringLiteral("Could not write names list into field '") + strFieldName +
                            QStringLiteral("'. ");
    QM_NSF_WRITE_BEGIN
    if (!canWriteField(pFieldDef, strFieldName))
        return false;
    if (strListNames.isEmpty())
        return deleteField(strFieldName);
    // CN=Alpha/OU=Beta/O=Gamma is stored as Alpha/Beta/Gamma.
    QStringList strListAbbreviated = strListNames;
    Functions::abbreviateHierNames(&strListAbbreviated);
    LNText aText;
    LNSTATUS uStatus = LNNOERROR;
    for (const QString& strName : qAsConst(strListAbbreviated))
    {
        uStatus = aText.Append(getLNString(strName));
        if (uStatus != LNNOERROR)
            break;
    }
    if (uStatus == LNNOERROR)
        uStatus = createItem(strFieldName, aText, pFieldDef->getFlags() | ITEM_FLAG_NAMES);
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, QStringLiteral("Could not write names list into field ") + strFieldName)
}

bool DataSetNSF::saveNameIntoNameField(FieldDef* pFieldDef, const QString& strName)
{
    const QString strFieldName = pFieldDef ? firstName(pFieldDef) : QString();
    const QString strText = QStringLiteral("Could not write name '") + strName + QStringLiteral("' into field '") +
                            strFieldName + QStringLiteral("'. ");
    QM_NSF_WRITE_BEGIN
    // No name for a field without an item name: nothing to write or to
    // clear, which is no failure.
    if (pFieldDef && strFieldName.isEmpty() && strName.isEmpty())
        return hasDocument();
    if (!canWriteField(pFieldDef, strFieldName))
        return false;
    if (strName.isEmpty())
        return deleteField(strFieldName);
    // The one name is written as given, not abbreviated.
    LNText aText;
    LNSTATUS uStatus = aText.SetValue(getLNString(strName), TRUE);
    if (uStatus == LNNOERROR)
        uStatus = createItem(strFieldName, aText, pFieldDef->getFlags() | ITEM_FLAG_NAMES);
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, strText.trimmed())
}

// ---- rich text ----

bool DataSetNSF::saveRichTextField(FieldDef* pFieldDef, const QString& strValue)
{
    const QString strFieldName = pFieldDef ? firstName(pFieldDef) : QString();
    const QString strText = QStringLiteral("Could not save text list into field '") + strFieldName +
                            QStringLiteral(". ");
    QM_NSF_WRITE_BEGIN
    if (!canWriteField(pFieldDef, strFieldName))
        return false;
    if (strValue.isEmpty())
        return deleteField(strFieldName);
    LNRichText aRichText;
    LNSTATUS uStatus = aRichText.Append(getLNString(strValue), FALSE);
    if (uStatus == LNNOERROR)
        uStatus = createItem(strFieldName, aRichText, pFieldDef->getFlags());
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, QStringLiteral("Could not names list into field ") + strFieldName)
}

// ---- numbers and booleans ----

bool DataSetNSF::saveNumberFieldInt(FieldDef* pFieldDef, int iValue)
{
    const QString strFieldName = pFieldDef ? firstName(pFieldDef) : QString();
    const QString strText = QStringLiteral("Could not write the value '") + QString::number(iValue) +
                            QStringLiteral("' into number field '") + strFieldName + QStringLiteral(". ");
    QM_NSF_WRITE_BEGIN
    if (!canWriteField(pFieldDef, strFieldName))
        return false;
    LNNumbers aNumbers;
    LNSTATUS uStatus = aNumbers.SetValue(static_cast<LNNUMBER>(iValue));
    if (uStatus == LNNOERROR)
        uStatus = createItem(strFieldName, aNumbers, ITEM_FLAG_SUMMARY);
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, QStringLiteral("Could not write the value '") + QString::number(iValue) +
                                  QStringLiteral("' into number field ") + strFieldName)
}

bool DataSetNSF::saveNumberFieldInt(FieldDef* pFieldDef, int iValue, int iEmpty)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    const QString strFieldName = firstName(pFieldDef);
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    if (iValue == iEmpty)
        return deleteField(strFieldName);
    return saveNumberFieldInt(pFieldDef, iValue);
    QM_GUARD_END(false)
}

bool DataSetNSF::saveNumberFieldBool(FieldDef* pFieldDef, bool bValue)
{
    QM_GUARD_BEGIN
    return saveNumberFieldInt(pFieldDef, convertBoolToInt(bValue));
    QM_GUARD_END(false)
}

bool DataSetNSF::saveNumberFieldBool(FieldDef* pFieldDef, bool bValue, bool bEmpty)
{
    QM_GUARD_BEGIN
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    if (bValue != bEmpty)
        return saveNumberFieldBool(pFieldDef, bValue);
    const QString strFieldName = firstName(pFieldDef);
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    return deleteField(strFieldName);
    QM_GUARD_END(false)
}

bool DataSetNSF::saveNumberFieldDouble(FieldDef* pFieldDef, double fValue, int)
{
    const QString strFieldName = pFieldDef ? firstName(pFieldDef) : QString();
    const QString strText = QStringLiteral("Could not write double value into number field '") + strFieldName +
                            QStringLiteral(". ");
    QM_NSF_WRITE_BEGIN
    if (!canWriteField(pFieldDef, strFieldName))
        return false;
    LNNumbers aNumbers;
    LNSTATUS uStatus = aNumbers.SetValue(fValue);
    if (uStatus == LNNOERROR)
        uStatus = createItem(strFieldName, aNumbers, pFieldDef->getFlags());
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, QStringLiteral("Could not write into number field '") + strFieldName +
                                  QStringLiteral("'."))
}

bool DataSetNSF::saveNumberFieldDouble(FieldDef* pFieldDef, double fValue, int iDecimals, double fEmpty)
{
    QM_GUARD_BEGIN
    if (!hasDocument())
        return false;
    if (!pFieldDef)
    {
        QM_LOG_NULL(pFieldDef);
        return false;
    }
    // Exactly equal only: any other value is written.
    if (fValue != fEmpty)
        return saveNumberFieldDouble(pFieldDef, fValue, iDecimals);
    const QString strFieldName = firstName(pFieldDef);
    if (strFieldName.isEmpty())
    {
        QM_WARN_EMPTY(strFieldName);
        return false;
    }
    return deleteField(strFieldName);
    QM_GUARD_END(false)
}

// ---- dates ----

bool DataSetNSF::saveDateTimeField(FieldDef* pFieldDef, const QDate& aDate, const QTime& aTime)
{
    const QString strFieldName = pFieldDef ? firstName(pFieldDef) : QString();
    const QString strText = QStringLiteral("Could not write date / time into field '") + strFieldName +
                            QStringLiteral("'. ");
    QM_NSF_WRITE_BEGIN
    if (!canWriteField(pFieldDef, strFieldName))
        return false;
    if (!aDate.isValid() && aTime.isNull())
        return deleteField(strFieldName);
    // The date is set in one step and checked: set part by part, a day the
    // month in between does not have would roll over into the next month.
    // Without a time the value has no time of day; without a valid date it
    // is the time alone.
    LNDatetime aDateTime;
    LNSTATUS uStatus = LNNOERROR;
    if (aDate.isValid())
        uStatus = aDateTime.SetDate(aDate.year(), aDate.month(), aDate.day());
    if (uStatus == LNNOERROR && !aTime.isNull())
    {
        uStatus = aDateTime.SetHour(aTime.hour());
        if (uStatus == LNNOERROR)
            uStatus = aDateTime.SetMinute(aTime.minute());
        if (uStatus == LNNOERROR)
            uStatus = aDateTime.SetSecond(aTime.second());
        if (uStatus == LNNOERROR)
            uStatus = aDateTime.SetHundredth(aTime.msec() / 10);
    }
    LNDatetimes aDateTimes;
    if (uStatus == LNNOERROR)
        uStatus = aDateTimes.SetValue(aDateTime);
    if (uStatus == LNNOERROR)
        uStatus = createItem(strFieldName, aDateTimes, ITEM_FLAG_SUMMARY);
    if (uStatus != LNNOERROR)
        return QM_NSF_WRITE_FAILED(strText, uStatus);
    return true;
    QM_NSF_WRITE_END(strText, strText.trimmed())
}
