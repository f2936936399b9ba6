#pragma once
// One stored record of either back end (a Notes document or an XML record
// element), read and written by field id. The id is looked up in the
// database's catalogue of the record's kind; the rules for alternative names
// ('#'), joined fields ('+') and defaults are applied here, and the back end
// does the typed work through the virtual operations. The record owns nothing
// but its strings; whoever makes one deletes it (a table walk deletes its
// record at the end).

#include "DBInterfaces/DBTypes.h"
#include "DBInterfaces/InterfaceType.h"
#include "DirtyMarker/DirtyMarker.h"

#include <QChar>
#include <QDate>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTime>

class CostRates;
class DBDatabase;
class Person;
class FieldDef;
class Material;

class DataSet : public QObject, public DirtyMarker
{
    Q_OBJECT

public:
    // pDBDatabase: not owned. The first flag sets the new mark, the second the dirty mark.
    DataSet(DBDatabase* pDBDatabase, DATA_SET_TYPE eDataSetType, bool bNew, bool bDirty);
    ~DataSet() override;

    // --- Back-end operations ---------------------------------------------------------------
    virtual QString loadTextField(const QString& strFieldName) = 0;
    virtual QString loadTextField(FieldDef* pFieldDef) = 0;
    virtual int convertBoolToInt(bool bValue) = 0;
    virtual bool attachFile(FieldDef* pFieldDef, const QString& strOldAttachmentName,
                            const QString& strNewAttachmentHint, const QPixmap& aPixmap, bool bUnused) = 0;
    virtual bool importPixmap(FieldDef* pFieldDef, const QPixmap& aPixmap, bool bUnused) = 0;
    virtual INTERFACE_TYPE getInterfaceType();
    virtual bool isResponseDocument() = 0;
    virtual bool isValid();
    virtual int getNoteID() = 0;
    virtual bool save() = 0;
    virtual QString getDocumentUniversalID() = 0;
    virtual QString getTypeFieldValue() = 0;
    virtual QStringList getAllFields() = 0;
    virtual bool doesThisFieldExist(const QString& strFieldName) = 0;
    virtual bool deleteField(const QString& strFieldName) = 0;
    virtual QStringList loadTextList(int iFieldID, QChar cSeparator) = 0;
    virtual QStringList loadTextList2(const QString& strFieldName) = 0;
    virtual QString loadRichTextField(int iFieldID) = 0;
    virtual bool doesRichTextFieldContainPlainTextOnly(int iFieldID) = 0;
    virtual int loadNumberFieldInt(FieldDef* pFieldDef, int iDefault) = 0;
    virtual double loadNumberFieldDouble(FieldDef* pFieldDef, double fDefault) = 0;
    virtual QString loadTimeDateFieldAsString(int iFieldID) = 0;
    virtual QDate loadDateField(const QString& strFieldName) = 0;
    virtual QString getFieldValueString(int iFieldID) = 0;
    virtual QString getFieldValueString(const QString& strFieldName) = 0;
    // loadTextList2 (id) with every name abbreviated.
    virtual QStringList loadNamesList(int iFieldID);
    virtual QString getCurDocCreatedAsString() = 0;
    virtual QString getCurDocLastModifiedAsString() = 0;
    virtual QPixmap loadPixmap(const QString& strFieldName, const QString& strAttachmentName) = 0;
    virtual QPixmap exportPixmap(int iFieldID) = 0;
    virtual QString getPhotoFilename(const QString& strAttachmentName, int iFieldID) = 0;
    virtual bool detachGlobalAttachment(const QString& strAttachmentName, const QString& strFileName) = 0;
    virtual bool saveTextField(const QString& strFieldName, const QString& strValue) = 0;
    virtual bool saveTextField(FieldDef* pFieldDef, const QString& strValue) = 0;
    virtual bool saveTextList(const QString& strFieldName, const QString& strSubTagName,
                              const QStringList& strListValues, bool bUnused) = 0;
    virtual bool saveTextList(FieldDef* pFieldDef, const QString& strSubTagName, const QStringList& strListValues,
                              bool bUnused) = 0;
    virtual bool saveNamesIntoNameField(FieldDef* pFieldDef, const QString& strSubTagName,
                                        const QStringList& strListNames) = 0;
    virtual bool saveNameIntoNameField(FieldDef* pFieldDef, const QString& strName) = 0;
    virtual bool saveRichTextField(FieldDef* pFieldDef, const QString& strText) = 0;
    virtual bool saveNumberFieldInt(FieldDef* pFieldDef, int iValue, int iDefault) = 0;
    virtual bool saveNumberFieldInt(FieldDef* pFieldDef, int iValue) = 0;
    virtual bool saveNumberFieldBool(FieldDef* pFieldDef, bool bValue, bool bDefault) = 0;
    virtual bool saveNumberFieldBool(FieldDef* pFieldDef, bool bValue) = 0;
    virtual bool saveNumberFieldDouble(FieldDef* pFieldDef, double fValue, int iDecimals, double fDefault) = 0;
    virtual bool saveNumberFieldDouble(FieldDef* pFieldDef, double fValue, int iDecimals) = 0;
    virtual bool saveDateTimeField(FieldDef* pFieldDef, const QDate& aDate, const QTime& aTime) = 0;
    virtual bool attachGlobally(const QString& strOldAttachmentName, const QString& strNewAttachmentHint,
                                const QPixmap& aPixmap, bool bUnused) = 0;
    // Fields grouped under a named sub-element (XML); nothing to do elsewhere.
    virtual bool openSubTag(const QString& strTagName, bool bCreate, bool bAlwaysNew);
    virtual bool closeSubTag(const QString& strTagName);
    // The record has been read for the last time (a load whose database is
    // let go afterwards): what it holds in memory may be freed now, so that
    // the items read from the next records take its place. The record
    // itself stays in its table, empty. Nothing to free elsewhere.
    virtual void releaseContents() {}

    // --- Catalogue access ------------------------------------------------------------------
    DBDatabase* getDBDatabase() const { return pDBDatabase; }
    DATA_SET_TYPE getDataSetType() const { return eDataSetType; }
    void setDataSetType(DATA_SET_TYPE eNewDataSetType) { eDataSetType = eNewDataSetType; }
    FieldDef* getFieldDef(int iFieldID);
    QString getFieldName(int iFieldID);
    bool isFieldSet(int iFieldID);
    bool isConcatenateThisField(int iFieldID);
    int getDefaultFieldValueInt(int iFieldID, int iUnused);
    bool isDBMapperUsed();
    QString getDatabasePath();
    QString getFormFieldName(DATA_SET_TYPE eUnused);
    QString getDataSetForm();
    static QString getFormName(DBDatabase* pDBDatabase, DATA_SET_TYPE eDataSetType);
    QString getGlobalAttachmentName4Photos(DATA_SET_TYPE eDataSetType);
    // The attachment or picture file the last picture operation used.
    QString getPhotoAttachmentName() const { return strPhotoAttachmentName; }

    // --- Reading by field id ---------------------------------------------------------------
    QString loadTextField(int iFieldID);
    // Joined fields ('+') read with the separator between their values.
    QString loadTextField(int iFieldID, const QString& strSeparator);
    QStringList loadTextList2(int iFieldID);
    QDate loadDateField(int iFieldID);
    int loadNumberFieldInt(int iFieldID);
    int loadNumberFieldInt(int iFieldID, int iDefault);
    double loadNumberFieldDouble(int iFieldID);
    double loadNumberFieldDouble(int iFieldID, double fDefault);
    bool loadNumberFieldBool(FieldDef* pFieldDef, bool bDefault);
    bool loadNumberFieldBool(int iFieldID, bool bDefault);
    QPixmap loadPixmap(int iFieldID, const QString& strAttachmentName);

    // --- Writing by field id ---------------------------------------------------------------
    bool saveTextField(int iFieldID, const QString& strValue);
    bool saveRichTextField(int iFieldID, const QString& strText);
    bool saveTextList(int iFieldID, const QString& strSubTagName, const QStringList& strListValues, bool bUnused);
    bool addEntryToTextList(int iFieldID, const QString& strEntry, const QString& strSubTagName, bool bUnused);
    bool saveNameIntoNameField(int iFieldID, const QString& strName);
    bool saveNamesIntoNameField(int iFieldID, const QString& strSubTagName, const QStringList& strListNames);
    bool saveNumberFieldInt(int iFieldID, int iValue, int iDefault);
    bool saveNumberFieldInt(int iFieldID, int iValue);
    bool saveNumberFieldBool(int iFieldID, bool bValue, bool bDefault);
    bool saveNumberFieldBool(int iFieldID, bool bValue);
    bool saveNumberFieldDouble(int iFieldID, double fValue, int iDecimals, double fDefault);
    bool saveNumberFieldDouble(int iFieldID, double fValue, int iDecimals);
    bool saveDateTimeField(int iFieldID, const QDate& aDate, const QTime& aTime);
    bool deleteField(int iFieldID);
    // The cost rates of a person into their sub-section "CostRates".
    bool saveCostRates(Person* pPerson, int iLanguage);
    // The field ids of one record kind's cost-rate section.
    struct CostRateFields;
    bool savePixmap(int iImportFieldID, int iAttachmentFieldID, int iPseudoFieldID,
                    const QString& strOldAttachmentName, const QString& strNewAttachmentHint, const QPixmap& aPixmap);
    bool savePixmap(FieldDef* pImportFieldDef, FieldDef* pAttachmentFieldDef,
                    const QString& strPseudoFieldGlobalAttachmentName, const QString& strOldAttachmentName,
                    const QString& strNewAttachmentHint, const QPixmap& aPixmap);

    // --- Cost rates (DataSetCostRates.cpp) ---------------------------------------------------
    // Writes the material's cost rates into the section "CostRates"; true
    // only when the section opened, every field was written and it closed.
    bool saveCostRates(Material* pMaterial, int iLanguage);

    // --- Record kinds of a shared table -----------------------------------------------------
    bool isThisAPerson();
    bool isThisADepartment();
    // The loader's form: the values looked up once per table.
    bool isThisADepartment(const QString& strNonEmptyFieldName, const QString& strFormName,
                           const QStringList& strListTypeValues);
    bool isThisAWorkgroup();
    bool isThisARole();
    bool isThisAMaterial();
    bool isThisAServer();

protected:
    // The first alternative of the id that is not empty and exists; empty when none.
    QString getFirstExistingFieldName(int iFieldID);
    // The stored name of a field that has exactly one; empty otherwise.
    QString onlyFieldName(int iFieldID);
    // The checks of the kind tests: non-empty field, form, type value.
    bool passesKindChecks(const QString& strNonEmptyFieldName, const QString& strFormName,
                          const QStringList& strListTypeValues);
    bool passesKindChecksOf(DATA_SET_TYPE eKind, int iNonEmptyFieldID, bool bTypeCheck,
                            const QStringList& strListDefaultTypeValues);

    DBDatabase* pDBDatabase = nullptr;
    DATA_SET_TYPE eDataSetType = DATA_SET_UNSPECIFIED;
    bool bValid = true;
    QString strPhotoAttachmentName;

private:
    bool saveCostRateSection(const CostRates* pRates, const CostRateFields& rFields, double fMaxUnits);
};
