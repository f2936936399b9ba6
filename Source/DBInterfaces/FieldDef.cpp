/*
 * Holds the definition of one stored field: it splits the names, keeps type and defaults, and
 * tells whether a default exists. Both setValues forms go through setNames and replace names, type
 * and number, but leave the flags alone.
 */
#include "DBInterfaces/FieldDef.h"

#include "log4cxx/LogMacros.h"

FieldDef::FieldDef() = default;

void FieldDef::setNames(const QString& strDefinition)
{
    // Empty parts are kept: "" gives one empty name, "#" two. A '+' stays
    // inside the names; the record layer splits a joined field when it reads.
    strListNames = strDefinition.split(QLatin1Char('#'), Qt::KeepEmptyParts);
    // One mark for the whole definition: "A#B+C" gives the names "A" and "B+C" and sets it, though
    // only the second is joined.
    bConcatenate = strDefinition.contains(QLatin1Char('+'));
}

void FieldDef::setValues(const QString& strDefinition, FIELD_TYPE eType, int iNumberGiven,
                         const QString& strDefaultTextGiven)
{
    QM_GUARD_BEGIN
    setNames(strDefinition);
    eFieldType = eType;
    iNumber = iNumberGiven;
    strDefaultText = strDefaultTextGiven;
    iDefaultNumber = -1;
    QM_GUARD_END_VOID
}

void FieldDef::setValues(const QString& strDefinition, FIELD_TYPE eType, int iNumberGiven, int iDefaultNumberGiven)
{
    QM_GUARD_BEGIN
    setNames(strDefinition);
    eFieldType = eType;
    iNumber = iNumberGiven;
    // strDefaultText survives from an earlier text form, and comparison still sees it.
    iDefaultNumber = iDefaultNumberGiven;
    QM_GUARD_END_VOID
}

void FieldDef::setFlags(int iFlagsGiven)
{
    iFlags = iFlagsGiven;
}

QString FieldDef::getFieldName(int iIndex) const
{
    QM_GUARD_BEGIN
    if (iIndex < 0 || iIndex >= strListNames.count())
    {
        QM_LOG_WARN(QStringLiteral("Out of range: ") + QString::number(iIndex));
        return QString();
    }
    return strListNames.at(iIndex);
    QM_GUARD_END(QString())
}

bool FieldDef::hasDefaultValue() const
{
    QM_GUARD_BEGIN
    switch (eFieldType)
    {
    case FIELD_TYPE_NUMBER:
    case FIELD_TYPE_DATE_TIME:
    case FIELD_TYPE_BOOL:
    case FIELD_TYPE_DOUBLE:
        // True whatever the number is, even for the initial -1.
        return true;
    case FIELD_TYPE_TEXT:
    case FIELD_TYPE_TEXT_LIST:
    case FIELD_TYPE_NAMES:
    case FIELD_TYPE_RICH_TEXT:
        return !strDefaultText.isEmpty();
    }
    // Reached only by a value outside the enum; without a default label the compiler can warn when
    // a new type is not handled above.
    QM_LOG_WARN(QStringLiteral("Unhandled eFieldType: %1").arg(static_cast<int>(eFieldType)));
    return false;
    QM_GUARD_END(false)
}

bool FieldDef::operator==(const FieldDef& rOther) const
{
    // Every member counts, so definitions with equal names but different flags are unequal.
    return strListNames == rOther.strListNames && strDefaultText == rOther.strDefaultText &&
           eFieldType == rOther.eFieldType && iNumber == rOther.iNumber && iDefaultNumber == rOther.iDefaultNumber &&
           bConcatenate == rOther.bConcatenate && iFlags == rOther.iFlags;
}

QString FieldDef::toString() const
{
    return QStringLiteral("FieldDef(%1, type %2, number %3, default %4/'%5', concatenate %6, flags %7)")
        .arg(strListNames.join(QLatin1Char('#')))
        .arg(static_cast<int>(eFieldType))
        .arg(iNumber)
        .arg(iDefaultNumber)
        .arg(strDefaultText)
        .arg(bConcatenate ? 1 : 0)
        .arg(iFlags);
}
