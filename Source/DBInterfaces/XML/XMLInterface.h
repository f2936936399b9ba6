#pragma once
// The document object model of one XML database file, with the few
// operations the XML back end needs on it: load with a readable error,
// create an empty document, save with a chosen encoding, and read and write
// the text of named child elements. Wherever a parent node is taken, a null
// node stands for the document element (the root).

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QObject>
#include <QString>
#include <QStringList>

class DBDatabaseXML;

// The file encoding. XML_ENCODING_UNKNOWN is only a result of reading; it is
// written as UTF-16.
enum XML_ENCODING : int
{
    XML_ENCODING_UTF8 = 0,
    XML_ENCODING_UTF16 = 1,
    XML_ENCODING_ISO_8859_1 = 2,
    XML_ENCODING_US_ASCII = 3,
    XML_ENCODING_UNKNOWN = 4
};

class XMLInterface : public QObject
{
    Q_OBJECT

public:
    // pOwner: not owned; may be null (tools, tests).
    explicit XMLInterface(DBDatabaseXML* pOwner);
    ~XMLInterface() override;

    bool createNewDomTree(const QString& strRootName);
    // False without a message when the file cannot be opened; a parse error
    // is shown (bShowErrors) with the parser's message, line and column.
    bool load(const QString& strFileName, bool bShowErrors);
    // After a load: true when the document's root element has that name.
    // Otherwise the file is refused as one that cannot be parsed (the box
    // names the element found instead) and the document is emptied: a
    // well-formed file of another program is no database of this one.
    bool requireRootElement(const QString& strFileName, const QString& strRootName, bool bShowErrors);
    // The name of a file's root element, read no further than its start tag,
    // with the tag's line and column; empty when the file cannot be read or
    // has no element.
    static QString peekRootElement(const QString& strFileName, int* piLine = nullptr, int* piColumn = nullptr);
    // The last parse error, as the box shows it ("" after a good load).
    QString getLastErrorMessage() const { return strLastError; }
    int getLastErrorLine() const { return iLastErrorLine; }
    int getLastErrorColumn() const { return iLastErrorColumn; }
    // After load: whether the file's bytes did not fit the encoding it
    // declares (its letters may then be read wrongly), and that encoding.
    bool hasEncodingErrors() const { return bEncodingErrors; }
    QString getDeclaredEncoding() const { return strDeclaredEncoding; }
    // After a failed save: what the system reported about the file.
    QString getLastWriteError() const { return strLastWriteError; }

    XML_ENCODING getEncoding() const;
    static XML_ENCODING getEncodingFromString(const QString& strEncoding);
    // Written through a temporary file: a failed save leaves the old file.
    bool save(const QString& strFileName, XML_ENCODING eEncoding);
    // The document is freed by a thread of its own when this goes (see
    // XMLDocumentRelease): for a document written and done with, of which
    // no node is referred to anywhere else any more.
    void releaseDocumentLater() { bReleaseLater = true; }

    // To read: every change to the document is made by this class (below).
    const QDomDocument& getDocument() const { return aDocument; }
    QDomNode getRootNode() const;
    DBDatabaseXML* getOwner() const { return pOwnerDB; }

    QDomElement getSubElement(const QDomNode& aParent, const QString& strTagName, bool bCreate = false,
                              bool bAlwaysNew = false);
    bool hasSubNode(const QDomNode& aParent, const QString& strName) const;
    QString getNodeValue(const QDomNode& aNode) const;
    QString getSubTagValue(const QDomNode& aParent, const QString& strName) const;
    bool setSubTagValue(const QDomNode& aParent, const QString& strName, const QString& strValue);
    bool setElementValue(QDomElement aDomNode, const QString& strValue);
    int getSubTagValueInt(const QDomNode& aParent, const QString& strName, int iDefault) const;
    double getSubTagValueDouble(const QDomNode& aParent, const QString& strName, double fDefault) const;
    bool setSubTagValueInt(const QDomNode& aParent, const QString& strName, int iValue);
    bool setSubTagValueDouble(const QDomNode& aParent, const QString& strName, double fValue, int iPrecision);
    // The number a field's text holds (decimal; a double in the C locale),
    // the default when it holds none.
    static int intFromText(const QString& strText, int iDefault);
    static double doubleFromText(const QString& strText, double fDefault);
    // Fixed notation with that many decimals, trailing zeros and then a
    // trailing point removed: 2.500 is "2.5", 3.000 is "3".
    static QString decimalText(double fValue, int iPrecision);
    QStringList getSubTagValues(const QDomElement& aDomElement) const;
    QStringList getSubTagValues(const QDomNode& aParent, const QString& strTagName) const;
    QStringList getSubTagValues(const QDomNode& aParent, const QString& strTagName, QChar cSeparator) const;
    // The values of a list element, as getSubTagValues with a separator reads them.
    QStringList getListValues(const QDomElement& aElement, QChar cSeparator) const;
    bool setSubTagValues(const QDomNode& aParent, const QString& strName, const QString& strSubTagName,
                         const QStringList& strListValues);
    // setSubTagValues on the list element itself: its content replaced by
    // one sub-element per non-empty value.
    bool setElementValues(QDomElement aDomElement, const QString& strSubTagName, const QStringList& strListValues);
    bool removeChildNodes(QDomElement aDomElement);
    // An attribute of an element set, or removed with an empty value.
    bool setElementAttribute(QDomElement aDomElement, const QString& strName, const QString& strValue);
    // A node written as XML text without added white space, and such a
    // text parsed and appended as a copy below a parent: records that the
    // program keeps without modelling them go through a save this way.
    static QString nodeAsText(const QDomNode& aNode);
    bool appendNodeFromText(const QDomNode& aParent, const QString& strText);

    // The text of an element (a node that is one) as getNodeValue gives it;
    // an element holding a single text (the usual field) hands that text
    // over without a copy.
    static QString elementText(const QDomNode& aElement);
    // Advances with every change to the document, all of which this class
    // makes. Readers that keep an index of an element's children (the
    // records) build it again when the generation they indexed has passed.
    quint64 getGeneration() const { return iGeneration; }

private:
    void noteDocumentChanged() { ++iGeneration; }
    // A text node of the document holding the value, not placed yet.
    QDomNode newTextNode(const QString& strValue);
    QDomNode parentOrRoot(const QDomNode& aParent) const;
    QStringList nonEmptyChildValues(const QDomNode& aNode) const;
    // Keeps the reason a file was not read and shows it when asked; false.
    bool refuseLoading(const QString& strFileName, const QString& strError, int iLine, int iColumn, bool bShowErrors);
    // The document's text in the codec, with or without a byte order mark,
    // as the toolkit writes it (for a document our writer does not cover);
    // false when the stream failed.
    bool writeDocumentTextByToolkit(const QByteArray& aCodecName, bool bByteOrderMark, QByteArray* pContent) const;

    QDomDocument aDocument;
    // An empty text node of the document, copied for every new one; cleared
    // before the document is replaced (a node without parent does not keep
    // its document alive).
    QDomNode aTextTemplate;
    DBDatabaseXML* pOwnerDB = nullptr;
    QString strLastError;
    int iLastErrorLine = 0;
    int iLastErrorColumn = 0;
    bool bEncodingErrors = false;
    QString strDeclaredEncoding;
    QString strLastWriteError;
    quint64 iGeneration = 0;
    bool bReleaseLater = false;
};
