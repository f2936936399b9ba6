#pragma once
// One record element of an XML database file. Every field is a child element
// of the current node (the record element, or a sub-element opened with
// openSubTag) named by the field's first stored name, holding the value as
// text. Empty values and numbers equal to their writer's default are not
// written; the file is always written from a new document, so a missing
// element reads as the default. "Key" is stored as "MyKey".

#include "DBInterfaces/DataSet.h"

#include <QDomNode>
#include <QDomNodeList>
#include <QVector>

#include <memory>
#include <vector>

class XMLInterface;

class DataSetXML : public DataSet
{
    Q_OBJECT

public:
    // A null node makes the record element under the root (always new with
    // bNew) and writes the form into it; an empty form is the kind's form.
    DataSetXML(DBDatabase* pDBDatabase, DATA_SET_TYPE eDataSetType, const QDomNode& aDomNode, const QString& strForm,
               bool bNew, bool bDirty);
    ~DataSetXML() override;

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

    static QString getTAGTypeName(DATA_SET_TYPE eDataSetType);

    QDomNode getDomNode() const { return aDomNode; }
    QDomNode getCurrentDomNode() const { return aCurrentDomNode; }
    // Moves the record (and its current node) to another record element.
    void setDomNode(const QDomNode& aNewDomNode);
    QDomNodeList getSubTags(const QString& strTagName);

    QString loadTextField(const QString& strFieldName) override;
    QString loadTextField(FieldDef* pFieldDef) override;
    int convertBoolToInt(bool bValue) override;
    bool attachFile(FieldDef* pFieldDef, const QString& strOldAttachmentName, const QString& strNewAttachmentHint,
                    const QPixmap& aPixmap, bool bUnused) override;
    bool importPixmap(FieldDef* pFieldDef, const QPixmap& aPixmap, bool bUnused) override;
    INTERFACE_TYPE getInterfaceType() override;
    bool isResponseDocument() override;
    void releaseContents() override;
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
    bool openSubTag(const QString& strTagName, bool bCreate, bool bAlwaysNew) override;
    bool closeSubTag(const QString& strTagName) override;

    // Pictures inside the file (Base64, optionally compressed) or as files in
    // the picture directory beside it.
    bool savePixmapIntoXMLFile(const QString& strFieldName, const QPixmap& aPixmap, bool bCompress);
    static QString writeNewPictureFile(const QPixmap& aPixmap, const QString& strDir, const QString& strHint,
                                       const QString& strSuffix, const QString& strXMLFile, QString* pstrError);
    bool savePixmapInSubDir(const QString& strFieldName, const QString& strOldAttachmentName,
                            const QString& strNewAttachmentHint, const QPixmap& aPixmap, bool bUnused);

private:
    // One child node of an indexed element: its name and whether it is an element.
    struct IndexedChild
    {
        QString strName;
        uint uNameHash = 0;
        QDomNode aNode;
        bool bElement = false;
    };
    // The children of one element in document order with an open-addressing
    // table over their names: the one place where the record finds the
    // elements of its fields, to read them (a person reads some seventy
    // fields, most of which a record does not hold) and to write them (a
    // field set again keeps its one element). Built from the element's
    // children when first asked for; an element the record adds to it goes
    // into it as well. It holds for one generation of the document: a change
    // made by anything but the record's own writes leaves it behind, and it
    // is built again.
    struct ChildIndex
    {
        QDomNode aParent;
        quint64 iGeneration = NOT_BUILT;
        QVector<IndexedChild> aChildren;
        // Indexes into aChildren, -1 for a free slot; a power of two in size,
        // at least twice the children. Children of one name lie along one
        // probe sequence in document order.
        QVector<int> aSlots;
    };
    // A generation the document never reaches.
    static constexpr quint64 NOT_BUILT = ~quint64(0);

    // "Key" in any case is stored as "MyKey".
    static const QString& storedName(const QString& strFieldName);
    // The first alternative that exists as an element; empty when none does.
    QString firstExistingName(const FieldDef* pFieldDef) const;

    // The index of the current node, built when it is not that of the
    // document's present generation. Inline in the index's own file, whose
    // functions are its only callers.
    ChildIndex& currentIndex() const;
    void buildIndex(ChildIndex* pIndex) const;
    // The current node is now aNode, at that level (0: the record element).
    void enterNode(const QDomNode& aNode, int iNewLevel);
    static uint hashName(const QString& strName);
    // The table over all the children; the table with the last child added.
    static void fillSlots(ChildIndex* pIndex);
    static void addLastToSlots(ChildIndex* pIndex);
    // The position in the index of the first child element of that name;
    // with bElementOnly false, failing that, of the first child node of that
    // name. -1 when there is none.
    int findChild(const QString& strName, bool bElementOnly) const;
    // The first child element of that name (an empty name: of any name), as
    // firstChildElement finds it; null when there is none.
    QDomElement childElement(const QString& strName) const;
    // The first child element of that name, else the first child node of
    // that name (namedItem); null when there is neither.
    QDomNode childElementOrNode(const QString& strName) const;
    // The text of a field as XMLInterface::getSubTagValue reads it.
    QString childValue(const QString& strName) const;
    QPixmap loadPixmapFromBase64(const QDomElement& aElement);
    QPixmap loadPixmapFromFile(const QString& strFieldName);

    // Writing: XMLInterface::getSubElement on the current node; an element
    // made goes into the index.
    QDomElement fieldElement(const QString& strName, bool bCreate, bool bAlwaysNew);
    // XMLInterface::setSubTagValue and setSubTagValues on the current node.
    bool writeFieldText(const QString& strName, const QString& strValue);
    bool writeFieldList(const QString& strName, const QString& strSubTagName, const QStringList& strListValues);
    // After a change of the record's own that the index shows (an element it
    // added) or that alters no child list the index holds (the content of a
    // field element): the levels that held for the generation before it,
    // iBefore, hold for the present one.
    void keepIndexCurrent(quint64 iBefore);

    XMLInterface* pXMLInterface = nullptr;
    // Only for a record made without an XML database: an empty document, so
    // that every operation on the invalid record is harmless.
    std::unique_ptr<XMLInterface> pOwnXMLInterface;
    QDomNode aDomNode;
    QDomNode aCurrentDomNode;
    // One index per level: [0] for the record element, [i] for the sub-tag
    // opened at depth i; iLevel is the current node's. The entries of deeper
    // levels are kept for the next sub-tag opened there (a table walk opens
    // the same section in record after record) and built again over it.
    mutable std::vector<ChildIndex> aLevels = std::vector<ChildIndex>(1);
    int iLevel = 0;
    // The last element found by name: a field is mostly looked for twice in
    // a row (does it exist, then its value). Only compared by address, then
    // checked against the child's own name.
    mutable const QChar* pLastFoundName = nullptr;
    mutable int iLastFoundChild = -1;
};
