#pragma once
// One Notes document of a DBDatabaseNSF as a record: read by item name or by
// field id, saved as a whole. The document is the library's shared handle;
// the record closes it when it is deleted or moved onto another document
// (reset, used by a view walk). The note ID is cached; -1 means unknown.
//
// A write changes the document in memory only; save stores it. A write
// whose Notes call failed makes the record refuse its save, so that no
// document is stored half-written. Pictures go in as an imported picture,
// a rich-text attachment or a global attachment, the new one before the old
// one is removed.

#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/NSF/NoteItemIndex.h"
#include "Notes/LNNotes.h"

#include <QHash>

class DBDatabaseNSF;
class NotesInterface;

class DataSetNSF : public DataSet
{
    Q_OBJECT

public:
    DataSetNSF(DBDatabaseNSF* pDBDatabase, DATA_SET_TYPE eDataSetType, const LNDocument& aDocument, bool bNew,
               bool bDirty);
    ~DataSetNSF() override;

    using DataSet::deleteField;
    using DataSet::loadDateField;
    using DataSet::loadNumberFieldDouble;
    using DataSet::loadNumberFieldInt;
    using DataSet::loadPixmap;
    using DataSet::loadTextField;
    using DataSet::loadTextList2;
    using DataSet::saveDateTimeField;
    using DataSet::saveNameIntoNameField;
    using DataSet::saveNamesIntoNameField;
    using DataSet::saveNumberFieldBool;
    using DataSet::saveNumberFieldDouble;
    using DataSet::saveNumberFieldInt;
    using DataSet::saveRichTextField;
    using DataSet::saveTextField;
    using DataSet::saveTextList;

    // Moves the record onto another document; the marks stay.
    bool reset(const LNDocument& aNewDocument);
    LNDocument getDocument() const { return aLNDocument; }

    // --- readers by item name
    // Several entries joined by ';'; a rich-text item as its plain text.
    QString getTextField(const QString& strFieldName);
    // One entry per stored entry. Only a database read through a mapping
    // file stores several values comma-joined in one entry: there an entry
    // is split at ','; otherwise "Lee, Anna" stays one value.
    QStringList getTextList(const QString& strFieldName);
    QString getTimeDateFieldAsString(const QString& strFieldName);
    QString getRichtextFieldAsString(const QString& strFieldName);
    // "d.m.y" or "d/m/y"; an invalid date (and a warning) for anything else.
    static QDate getDateFromString(const QString& strDate);
    static QString getItemTypeAsString(quint32 uItemType);
    // "#~#Sales#x" gives "Sales"; other values stay as they are.
    static QString transformLSAField(const QString& strValue);
    static bool transformLSAFields(QStringList* pStrList);
    static LNString getLNString(const QString& strText);
    static QString getStringFromLNString(const LNString& rLNString);

    // --- DataSet
    QString loadTextField(const QString& strFieldName) override;
    QString loadTextField(FieldDef* pFieldDef) override;
    int convertBoolToInt(bool bValue) override;
    bool attachFile(FieldDef* pFieldDef, const QString& strOldAttachmentName, const QString& strNewAttachmentHint,
                    const QPixmap& aPixmap, bool bUnused) override;
    bool importPixmap(FieldDef* pFieldDef, const QPixmap& aPixmap, bool bUnused) override;
    INTERFACE_TYPE getInterfaceType() override;
    bool isResponseDocument() override;
    bool isValid() override;
    int getNoteID() override;
    bool save() override;
    QString getDocumentUniversalID() override;
    QString getTypeFieldValue() override;
    QStringList getAllFields() override;
    bool doesThisFieldExist(const QString& strFieldName) override;
    bool deleteField(const QString& strFieldName) override;
    QStringList loadTextList(int iFieldID, QChar cSeparator) override;
    QStringList loadTextList2(const QString& strFieldName) override;
    QString loadRichTextField(int iFieldID) override;
    bool doesRichTextFieldContainPlainTextOnly(int iFieldID) override;
    int loadNumberFieldInt(FieldDef* pFieldDef, int iDefault) override;
    double loadNumberFieldDouble(FieldDef* pFieldDef, double fDefault) override;
    QString loadTimeDateFieldAsString(int iFieldID) override;
    QDate loadDateField(const QString& strFieldName) override;
    QString getFieldValueString(int iFieldID) override;
    QString getFieldValueString(const QString& strFieldName) override;
    QString getCurDocCreatedAsString() override;
    QString getCurDocLastModifiedAsString() override;
    QPixmap loadPixmap(const QString& strFieldName, const QString& strAttachmentName) override;
    QPixmap exportPixmap(int iFieldID) override;
    QString getPhotoFilename(const QString& strAttachmentName, int iFieldID) override;
    bool detachGlobalAttachment(const QString& strAttachmentName, const QString& strFileName) override;
    bool saveTextField(const QString& strFieldName, const QString& strValue) override;
    bool saveTextField(FieldDef* pFieldDef, const QString& strValue) override;
    bool saveTextList(const QString& strFieldName, const QString& strSubTagName, const QStringList& strListValues,
                      bool bUnused) override;
    bool saveTextList(FieldDef* pFieldDef, const QString& strSubTagName, const QStringList& strListValues,
                      bool bUnused) override;
    bool saveNamesIntoNameField(FieldDef* pFieldDef, const QString& strSubTagName,
                                const QStringList& strListNames) override;
    bool saveNameIntoNameField(FieldDef* pFieldDef, const QString& strName) override;
    bool saveRichTextField(FieldDef* pFieldDef, const QString& strText) override;
    bool saveNumberFieldInt(FieldDef* pFieldDef, int iValue, int iDefault) override;
    bool saveNumberFieldInt(FieldDef* pFieldDef, int iValue) override;
    bool saveNumberFieldBool(FieldDef* pFieldDef, bool bValue, bool bDefault) override;
    bool saveNumberFieldBool(FieldDef* pFieldDef, bool bValue) override;
    bool saveNumberFieldDouble(FieldDef* pFieldDef, double fValue, int iDecimals, double fDefault) override;
    bool saveNumberFieldDouble(FieldDef* pFieldDef, double fValue, int iDecimals) override;
    bool saveDateTimeField(FieldDef* pFieldDef, const QDate& aDate, const QTime& aTime) override;
    bool attachGlobally(const QString& strOldAttachmentName, const QString& strNewAttachmentHint,
                        const QPixmap& aPixmap, bool bUnused) override;

    // --- pictures and attachments (DataSetNSFPictures.cpp, DataSetNSFPictureReading.cpp)
    // A file attached at the end of the field's rich text. With bReplace the
    // attachments the field showed before go, but only once the new one is
    // in: a failed attach leaves the field as it was.
    bool attachFileIntoRichtextField(FieldDef* pFieldDef, const QString& strFileName,
                                     const QString& strAttachmentName, bool bReplace);
    // A picture file imported in front of the field's rich text; with
    // bReplace the field holds the picture alone, again only on success.
    bool importFileIntoRichtextField(FieldDef* pFieldDef, const QString& strFileName, bool bReplace);
    bool deleteAllAttachmentsInThisField(const QString& strFieldName);
    bool deleteAttachment(const QString& strAttachmentName);
    // A global (document-level) attachment, replacing one of that name.
    bool attachFile(const QString& strAttachmentName, const QString& strFileName, bool bFlag);
    // Name, size in bytes, name, size, ... in document order.
    QStringList getAttachmentNames();
    QPixmap getFirstBitmapInRichtextField(const QString& strFieldName);
    QPixmap getPixmap(LNRTAttachment aRTAttachment, const QString& strFieldName);
    QPixmap getPixmap(LNAttachment aAttachment);

private:
    // True (and a warning) when the record has no document.
    bool isDocumentMissing();
    // A document with a corrupted embedded bitmap is reported once.
    bool bBitmapQuestionAsked = false;

    // The item of that name, after the checks every reader makes; false
    // (logged where the reader logs) when there is none.
    // The failure text is the name between the two texts.
    bool fetchItem(const QString& strFieldName, const char* pszBefore, const char* pszAfter, LNItem* pItem);
    // The document's items by name, read with one call when a reader first
    // asks: a record's readers ask for some thirty fields, most of which a
    // document does not have. False when the items cannot be read.
    bool hasItemIndex();
    // After a write that adds, replaces or removes an item.
    void forgetItemIndex();
    // false (and the warning) without a document.
    bool hasDocument();
    // The checks of every item writer before it writes.
    bool canWriteField(const FieldDef* pFieldDef, const QString& strFieldName);
    // Replaces every item of that name by the value (option 0x20000).
    LNSTATUS createItem(const QString& strFieldName, const LNItem& rValue, int iFlags);
    // One text entry, or the item removed for an empty value.
    bool writeText(const QString& strFieldName, const QString& strValue, int iFlags);

    NotesInterface* pNotesInterface = nullptr;
    LNDocument aLNDocument;
    NoteItemIndex aItemIndex;
    int iNoteID = -1;
    // A write into the document failed in a Notes call: it is not saved.
    bool bWriteFailed = false;
};
