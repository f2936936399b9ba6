#pragma once
// One field of a stored record: the alternative stored names (a Notes item
// or an XML element), the kind of value, its default and the item flags.
// A plain value class, held by value in the catalogues of DBDatabase.

#include <QString>
#include <QStringList>

// Only FIELD_TYPE_NUMBER .. FIELD_TYPE_DOUBLE (3 to 6) change behaviour here:
// they always count as having a default value. The other names are for the
// record layers.
enum FIELD_TYPE : int
{
    FIELD_TYPE_TEXT = 0,
    FIELD_TYPE_TEXT_LIST = 1,
    FIELD_TYPE_NAMES = 2,
    FIELD_TYPE_NUMBER = 3,
    FIELD_TYPE_DATE_TIME = 4,
    FIELD_TYPE_BOOL = 5,
    FIELD_TYPE_DOUBLE = 6,
    FIELD_TYPE_RICH_TEXT = 7
};

class FieldDef
{
public:
    FieldDef();

    // Text form: names, concatenation mark, type, second number and default
    // text; the default number becomes -1. A missing value of the field reads
    // as the default text, and an empty one is written as it.
    void setValues(const QString& strDefinition, FIELD_TYPE eFieldType, int iNumber, const QString& strDefaultText);
    // Number form: names, concatenation mark, type, second number and default
    // number. The default text is left as it is.
    void setValues(const QString& strDefinition, FIELD_TYPE eFieldType, int iNumber, int iDefaultNumber);
    void setFlags(int iFlags);

    // The name at iIndex among the alternatives; empty (and a warning) outside.
    QString getFieldName(int iIndex) const;
    bool hasDefaultValue() const;

    const QStringList& getFieldNames() const { return strListNames; }
    int countFieldNames() const { return strListNames.count(); }
    // A definition without names counts as absent.
    bool isEmpty() const { return strListNames.isEmpty(); }
    const QString& getDefaultText() const { return strDefaultText; }
    FIELD_TYPE getFieldType() const { return eFieldType; }
    int getNumber() const { return iNumber; }
    int getDefaultNumber() const { return iDefaultNumber; }
    bool isConcatenate() const { return bConcatenate; }
    int getFlags() const { return iFlags; }

    bool operator==(const FieldDef& rOther) const;
    bool operator!=(const FieldDef& rOther) const { return !(*this == rOther); }
    // For test failures and the log.
    QString toString() const;

private:
    void setNames(const QString& strDefinition);

    QStringList strListNames;
    QString strDefaultText;
    FIELD_TYPE eFieldType = FIELD_TYPE_TEXT;
    int iNumber = 0;
    int iDefaultNumber = -1;
    bool bConcatenate = false;
    int iFlags = 8;
};
