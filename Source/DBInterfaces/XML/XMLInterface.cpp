#include "DBInterfaces/XML/XMLInterface.h"

#include "DBInterfaces/XML/XMLDocumentReader.h"
#include "DBInterfaces/XML/XMLDocumentRelease.h"
#include "DBInterfaces/XML/XMLDocumentWriter.h"
#include "DBInterfaces/XML/XMLInputCheck.h"

#include "AppWin/AppWin.h"
#include "Functions/LargeHeap.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QDomProcessingInstruction>
#include <QDomText>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QBuffer>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamReader>

namespace
{
QWidget* messageParent()
{
    return pAppWin;
}

// The declaration data and codec name written for an encoding.
void encodingDeclaration(XML_ENCODING eEncoding, QString* pstrData, QByteArray* pCodecName)
{
    switch (eEncoding)
    {
    case XML_ENCODING_UTF8:
        *pstrData = QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"");
        *pCodecName = "UTF-8";
        return;
    case XML_ENCODING_UTF16:
    case XML_ENCODING_UNKNOWN:
        break;
    case XML_ENCODING_ISO_8859_1:
        *pstrData = QStringLiteral("version=\"1.0\" encoding=\"iso-8859-1\"");
        *pCodecName = "iso-8859-1";
        return;
    case XML_ENCODING_US_ASCII:
        *pstrData = QStringLiteral("version=\"1.0\" encoding=\"US-ASCII\"");
        *pCodecName = "US-ASCII";
        return;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eEncoding: ") + QString::number(static_cast<int>(eEncoding)));
        break;
    }
    *pstrData = QStringLiteral("version=\"1.0\" encoding=\"UTF-16\"");
    *pCodecName = "UTF-16";
}
} // namespace

XMLInterface::XMLInterface(DBDatabaseXML* pOwner) : QObject(nullptr), pOwnerDB(pOwner)
{
}

XMLInterface::~XMLInterface()
{
    aTextTemplate.clear();
    if (bReleaseLater)
        XMLDocumentRelease::releaseLater(&aDocument);
    else
        XMLDocumentRelease::releaseNow(&aDocument);
}

QDomNode XMLInterface::parentOrRoot(const QDomNode& aParent) const
{
    if (aParent.isNull())
        return aDocument.documentElement();
    return aParent;
}

QDomNode XMLInterface::newTextNode(const QString& strValue)
{
    // A copy of one empty text node shares its node name, which a new text
    // node would make for itself (twice) every time: a save writes hundreds
    // of thousands of them.
    if (aTextTemplate.isNull())
        aTextTemplate = aDocument.createTextNode(QString());
    QDomNode aText = aTextTemplate.cloneNode(false);
    aText.setNodeValue(strValue);
    return aText;
}

QDomNode XMLInterface::getRootNode() const
{
    return aDocument.documentElement();
}

bool XMLInterface::createNewDomTree(const QString& strRootName)
{
    QM_GUARD_BEGIN
    noteDocumentChanged();
    aTextTemplate.clear();
    // A document type with an empty name writes no <!DOCTYPE>.
    QDomImplementation aImplementation;
    aDocument = aImplementation.createDocument(QString(), QString(), aImplementation.createDocumentType(QString(), QString(), QString()));
    aDocument.appendChild(aDocument.createElement(strRootName));
    return true;
    QM_GUARD_END(false)
}

bool XMLInterface::load(const QString& strFileName, bool bShowErrors)
{
    QM_GUARD_BEGIN
    noteDocumentChanged();
    aTextTemplate.clear();
    strLastError.clear();
    iLastErrorLine = 0;
    iLastErrorColumn = 0;
    bEncodingErrors = false;
    strDeclaredEncoding.clear();

    // A pipe or a device would keep the open, or the read, waiting for ever.
    const QFileInfo aInfo(strFileName);
    if (aInfo.exists() && !aInfo.isFile())
    {
        QM_LOG_WARN(QStringLiteral("Not a regular file: ") + strFileName);
        return refuseLoading(strFileName, tr("It is not a regular file."), 0, 0, bShowErrors);
    }
    QFile aFile(strFileName);
    if (!aFile.open(QIODevice::ReadOnly))
    {
        QM_LOG_WARN(QStringLiteral("File could not be opened for reading: ") + strFileName);
        return false;
    }
    AppWin::showWait(tr("Reading xml file '%1'...").arg(strFileName));
    const LargeHeapScope aLargeHeap;

    // The files of this program's kind are read by our own reader, in one
    // pass and in less time and memory than the toolkit's parser takes; it
    // builds the document the toolkit would. What it reads the checks below
    // would pass (no document type, nesting well within their limit, bytes
    // valid in the declared encoding). Every other file, and every malformed
    // one (whose message is the parser's), goes through the checks to the
    // toolkit.
    if (XMLDocumentReader::read(&aFile, &aDocument, &strDeclaredEncoding))
    {
        aFile.close();
        AppWin::endWait();
        return true;
    }
    if (!aFile.seek(0))
    {
        aFile.close();
        AppWin::endWait();
        return refuseLoading(strFileName, aFile.errorString(), 0, 0, bShowErrors);
    }

    // Refused before the document is built: nesting the parser's stack
    // cannot hold, and document type definitions (whose entities can grow
    // a small file without bounds).
    XMLInputCheck aCheck;
    const bool bChecked = aCheck.check(&aFile);
    if (!bChecked || !aFile.seek(0))
    {
        aFile.close();
        AppWin::endWait();
        return refuseLoading(strFileName, bChecked ? aFile.errorString() : aCheck.getErrorText(),
                             aCheck.getLine(), aCheck.getColumn(), bShowErrors);
    }
    bEncodingErrors = aCheck.hasEncodingErrors();
    strDeclaredEncoding = aCheck.getDeclaredEncoding();
    if (bEncodingErrors)
        QM_LOG_WARN(QStringLiteral("The file '%1' holds bytes that are not valid in its declared encoding '%2': "
                                   "some letters may be read wrongly.")
                        .arg(strFileName, strDeclaredEncoding.isEmpty() ? QStringLiteral("UTF-8") : strDeclaredEncoding));

    // The document is built straight from the file (no copy of its bytes in
    // memory). No namespace processing; the XML declaration stays the first
    // processing instruction, which is where getEncoding finds the encoding.
    QString strError;
    int iLine = 0;
    int iColumn = 0;
    const bool bOk = aDocument.setContent(&aFile, false, &strError, &iLine, &iColumn);
    aFile.close();
    AppWin::endWait();
    if (bOk)
        return true;
    return refuseLoading(strFileName, strError, iLine, iColumn, bShowErrors);
    QM_GUARD_END(false)
}

bool XMLInterface::requireRootElement(const QString& strFileName, const QString& strRootName, bool bShowErrors)
{
    QM_GUARD_BEGIN
    const QString strFound = aDocument.documentElement().tagName();
    if (strFound == strRootName)
        return true;
    int iLine = 0;
    int iColumn = 0;
    peekRootElement(strFileName, &iLine, &iColumn);
    noteDocumentChanged();
    aTextTemplate.clear();
    aDocument = QDomDocument();
    return refuseLoading(strFileName,
                         tr("The root element of the file is <%1>; the root element of an organisation database "
                            "is <%2>")
                             .arg(strFound, strRootName),
                         iLine, iColumn, bShowErrors);
    QM_GUARD_END(false)
}

QString XMLInterface::peekRootElement(const QString& strFileName, int* piLine, int* piColumn)
{
    QM_GUARD_BEGIN
    if (piLine)
        *piLine = 0;
    if (piColumn)
        *piColumn = 0;
    QFile aFile(strFileName);
    if (!aFile.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader aReader(&aFile);
    while (!aReader.atEnd())
    {
        if (aReader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (piLine)
            *piLine = static_cast<int>(aReader.lineNumber());
        if (piColumn)
            *piColumn = static_cast<int>(aReader.columnNumber());
        return aReader.qualifiedName().toString();
    }
    return QString();
    QM_GUARD_END(QString())
}

bool XMLInterface::refuseLoading(const QString& strFileName, const QString& strError, int iLine, int iColumn,
                                 bool bShowErrors)
{
    QM_GUARD_BEGIN
    strLastError = strError;
    iLastErrorLine = iLine;
    iLastErrorColumn = iColumn;
    QM_LOG_ERROR(QStringLiteral("Parsing '%1' failed: %2 (line %3, column %4)")
                     .arg(strFileName, strError, QString::number(iLine), QString::number(iColumn)));
    if (bShowErrors)
    {
        // One multi-argument arg(): a '%' in the file name or in the parser's
        // message is not taken for a place marker.
        const QLocale aLocale;
        Prompter::information(messageParent(), tr("Reading XML File Failed"),
                              tr("The xml file\n'%1'\ncan not properly be read.\n\nError message:\n'%2'.\nThe error "
                                 "was found in row %L3, column %L4.\n\nPlease check if the xml structure is okay.")
                                  .arg(strFileName, strError, aLocale.toString(iLine), aLocale.toString(iColumn)));
    }
    return false;
    QM_GUARD_END(false)
}

XML_ENCODING XMLInterface::getEncoding() const
{
    QM_GUARD_BEGIN
    for (QDomNode aNode = aDocument.firstChild(); !aNode.isNull(); aNode = aNode.nextSibling())
    {
        if (!aNode.isProcessingInstruction())
            continue;
        const QString strData = aNode.toProcessingInstruction().data();
        const int iPos = strData.indexOf(QLatin1String("encoding"), 0, Qt::CaseInsensitive);
        if (iPos < 0)
            return XML_ENCODING_UNKNOWN;
        // The parser hands the declaration over with its values in
        // apostrophes; a declaration this class wrote itself (not read back)
        // carries quotation marks, so both are taken.
        int i = iPos + 8;
        while (i < strData.length() && (strData.at(i).isSpace() || strData.at(i) == QLatin1Char('=')))
            ++i;
        if (i >= strData.length())
            return XML_ENCODING_UNKNOWN;
        const QChar cQuote = strData.at(i);
        if (cQuote != QLatin1Char('\'') && cQuote != QLatin1Char('"'))
            return XML_ENCODING_UNKNOWN;
        const int iEnd = strData.indexOf(cQuote, i + 1);
        if (iEnd < 0)
            return XML_ENCODING_UNKNOWN;
        return getEncodingFromString(strData.mid(i + 1, iEnd - i - 1));
    }
    return XML_ENCODING_UNKNOWN;
    QM_GUARD_END(XML_ENCODING_UNKNOWN)
}

XML_ENCODING XMLInterface::getEncodingFromString(const QString& strEncoding)
{
    QM_GUARD_BEGIN
    if (strEncoding.isEmpty())
        return XML_ENCODING_UNKNOWN;
    if (strEncoding.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0)
        return XML_ENCODING_UTF8;
    if (strEncoding.compare(QLatin1String("utf-16"), Qt::CaseInsensitive) == 0)
        return XML_ENCODING_UTF16;
    if (strEncoding.compare(QLatin1String("iso-8859-1"), Qt::CaseInsensitive) == 0)
        return XML_ENCODING_ISO_8859_1;
    if (strEncoding.compare(QLatin1String("us-ascii"), Qt::CaseInsensitive) == 0)
        return XML_ENCODING_US_ASCII;
    return XML_ENCODING_UNKNOWN;
    QM_GUARD_END(XML_ENCODING_UNKNOWN)
}

bool XMLInterface::save(const QString& strFile, XML_ENCODING eEncoding)
{
    QM_GUARD_BEGIN
    if (strFile.isEmpty())
    {
        QM_WARN_EMPTY(strFile);
        return false;
    }
    // A document that was neither loaded nor created has no root: writing it
    // would replace the file with an empty one.
    if (aDocument.documentElement().isNull())
    {
        QM_LOG_ERROR(QStringLiteral("The document has no root element; not saved: ") + strFile);
        return false;
    }
    AppWin::showWait(tr("Saving xml structure into '%1'").arg(strFile));

    // Written to a temporary file that replaces the old one only when it is
    // complete, so a failed save never leaves a truncated database behind.
    strLastWriteError.clear();
    QSaveFile aFile(strFile);
    // Unbuffered: a write the disk refuses fails at once, with the system's
    // reason (the buffer would only say that flushing failed).
    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    {
        AppWin::endWait();
        // What the system said (a full disk, a missing directory, no rights)
        // is part of the message: the user can act on it.
        strLastWriteError = aFile.errorString();
        Prompter::warning(messageParent(), tr("Saving XML Data..."),
                          tr("The xml file '%1' could not be opened for saving.").arg(strFile) +
                              tr("\n\nThe system reported: %1").arg(strLastWriteError));
        QM_LOG_ERROR(QStringLiteral("File could not be opened for writing: ") + strFile + QStringLiteral(" (") +
                     strLastWriteError + QLatin1Char(')'));
        return false;
    }

    QString strDeclaration;
    QByteArray aCodecName;
    encodingDeclaration(eEncoding, &strDeclaration, &aCodecName);

    // Exactly one declaration: one read from a file is replaced.
    noteDocumentChanged();
    const QDomProcessingInstruction aDeclaration = aDocument.createProcessingInstruction(QStringLiteral("xml"), strDeclaration);
    const QDomNode aFirst = aDocument.firstChild();
    if (aFirst.isProcessingInstruction() && aFirst.toProcessingInstruction().target() == QLatin1String("xml"))
        aDocument.replaceChild(aDeclaration, aFirst);
    else
        aDocument.insertBefore(aDeclaration, aFirst);

    // Our own writer writes the toolkit's text much faster, straight into
    // the file in large pieces as it encodes them (the whole text is never
    // held in memory besides the document). A document it does not cover is
    // written by the toolkit instead, over what our writer had written.
    // Without a byte order mark a UTF-16 file could not be told apart from
    // UTF-8 by the reader.
    const bool bByteOrderMark = eEncoding != XML_ENCODING_UTF8 && eEncoding != XML_ENCODING_ISO_8859_1 &&
                                eEncoding != XML_ENCODING_US_ASCII;
    // Characters the encoding cannot hold are written as character references.
    bool bStreamOk = true;
    bool bDeviceFailed = false;
    bool bWritten = XMLDocumentWriter::write(aDocument, 4, bByteOrderMark, &aFile, &bDeviceFailed);
    if (!bWritten && !bDeviceFailed)
    {
        QM_LOG_DEBUG(QStringLiteral("The document holds node kinds of its own; written by the toolkit: ") + strFile);
        QByteArray aContent;
        bStreamOk = writeDocumentTextByToolkit(aCodecName, bByteOrderMark, &aContent);
        bWritten = bStreamOk && aFile.seek(0) && aFile.resize(0) &&
                   XMLDocumentWriter::writeCompletely(&aFile, aContent.constData(), aContent.size());
    }
    bWritten = bWritten && aFile.error() == QFileDevice::NoError;
    if (!bWritten)
        strLastWriteError = bStreamOk ? aFile.errorString() : tr("The document could not be encoded.");
    if (!bWritten)
        aFile.cancelWriting();
    const bool bCommitted = bWritten && aFile.commit();
    if (bWritten && !bCommitted)
        strLastWriteError = aFile.errorString();
    AppWin::endWait();
    if (!bCommitted)
    {
        // The caller (the database's close) tells the user, with this text.
        QM_LOG_ERROR(QStringLiteral("File could not be written: ") + strFile + QStringLiteral(" (") +
                     strLastWriteError + QStringLiteral("). The previous file is kept."));
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

bool XMLInterface::writeDocumentTextByToolkit(const QByteArray& aCodecName, bool bByteOrderMark,
                                              QByteArray* pContent) const
{
    QBuffer aBuffer(pContent);
    aBuffer.open(QIODevice::WriteOnly);
    QTextStream aStream(&aBuffer);
    aStream.setCodec(aCodecName.constData());
    aStream.setGenerateByteOrderMark(bByteOrderMark);
    aDocument.save(aStream, 4, QDomNode::EncodingFromDocument);
    aStream.flush();
    return aStream.status() == QTextStream::Ok;
}

QDomElement XMLInterface::getSubElement(const QDomNode& aParent, const QString& strTagName, bool bCreate,
                                        bool bAlwaysNew)
{
    QM_GUARD_BEGIN
    if (strTagName.isEmpty())
    {
        QM_WARN_EMPTY(strTagName);
        return QDomElement();
    }
    QDomNode aNode = parentOrRoot(aParent);
    if (aNode.isNull())
        return QDomElement();
    if (!bAlwaysNew)
    {
        const QDomElement aFound = aNode.firstChildElement(strTagName);
        if (!aFound.isNull() || !bCreate)
            return aFound;
    }
    noteDocumentChanged();
    QDomElement aNew = aDocument.createElement(strTagName);
    aNode.appendChild(aNew);
    return aNew;
    QM_GUARD_END(QDomElement())
}

bool XMLInterface::hasSubNode(const QDomNode& aParent, const QString& strName) const
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
    {
        QM_WARN_EMPTY(strName);
        return false;
    }
    return !parentOrRoot(aParent).firstChildElement(strName).isNull();
    QM_GUARD_END(false)
}

QString XMLInterface::getNodeValue(const QDomNode& aNode) const
{
    QM_GUARD_BEGIN
    if (aNode.isNull())
    {
        QM_LOG_NULL(aNode);
        return QString();
    }
    if (aNode.isElement())
        return elementText(aNode);
    return aNode.nodeValue();
    QM_GUARD_END(QString())
}

QString XMLInterface::getSubTagValue(const QDomNode& aParent, const QString& strName) const
{
    QM_GUARD_BEGIN
    const QDomNode aNode = parentOrRoot(aParent);
    const QDomElement aElement = aNode.firstChildElement(strName);
    if (!aElement.isNull())
        return elementText(aElement);
    const QDomNode aNamed = aNode.namedItem(strName);
    if (aNamed.isNull())
        return QString();
    return getNodeValue(aNamed);
    QM_GUARD_END(QString())
}

bool XMLInterface::setSubTagValue(const QDomNode& aParent, const QString& strName, const QString& strValue)
{
    QM_GUARD_BEGIN
    noteDocumentChanged();
    QDomNode aNode = parentOrRoot(aParent);
    QDomElement aElement = aNode.firstChildElement(strName);
    if (aElement.isNull())
    {
        aElement = aDocument.createElement(strName);
        aElement.appendChild(newTextNode(strValue));
        aNode.appendChild(aElement);
        return true;
    }
    return setElementValue(aElement, strValue);
    QM_GUARD_END(false)
}

bool XMLInterface::setElementValue(QDomElement aDomNode, const QString& strValue)
{
    QM_GUARD_BEGIN
    if (aDomNode.isNull())
    {
        QM_LOG_NULL(aDomNode);
        return false;
    }
    noteDocumentChanged();
    for (QDomNode aChild = aDomNode.firstChild(); !aChild.isNull(); aChild = aChild.nextSibling())
    {
        if (aChild.isText())
        {
            aChild.setNodeValue(strValue);
            return true;
        }
    }
    aDomNode.appendChild(newTextNode(strValue));
    return true;
    QM_GUARD_END(false)
}

int XMLInterface::getSubTagValueInt(const QDomNode& aParent, const QString& strName, int iDefault) const
{
    QM_GUARD_BEGIN
    return intFromText(getSubTagValue(aParent, strName), iDefault);
    QM_GUARD_END(iDefault)
}

double XMLInterface::getSubTagValueDouble(const QDomNode& aParent, const QString& strName, double fDefault) const
{
    QM_GUARD_BEGIN
    return doubleFromText(getSubTagValue(aParent, strName), fDefault);
    QM_GUARD_END(fDefault)
}

int XMLInterface::intFromText(const QString& strText, int iDefault)
{
    QM_GUARD_BEGIN
    bool bOk = false;
    const int iValue = strText.toInt(&bOk, 10);
    return bOk ? iValue : iDefault;
    QM_GUARD_END(iDefault)
}

double XMLInterface::doubleFromText(const QString& strText, double fDefault)
{
    QM_GUARD_BEGIN
    bool bOk = false;
    // QString::toDouble reads the C locale, whatever the user's locale.
    const double fValue = strText.toDouble(&bOk);
    return bOk ? fValue : fDefault;
    QM_GUARD_END(fDefault)
}

bool XMLInterface::setSubTagValueInt(const QDomNode& aParent, const QString& strName, int iValue)
{
    QM_GUARD_BEGIN
    return setSubTagValue(aParent, strName, QString::number(iValue));
    QM_GUARD_END(false)
}

bool XMLInterface::setSubTagValueDouble(const QDomNode& aParent, const QString& strName, double fValue,
                                        int iPrecision)
{
    QM_GUARD_BEGIN
    return setSubTagValue(aParent, strName, decimalText(fValue, iPrecision));
    QM_GUARD_END(false)
}

QString XMLInterface::decimalText(double fValue, int iPrecision)
{
    QM_GUARD_BEGIN
    QString strValue = QString::number(fValue, 'f', iPrecision);
    if (strValue.contains(QLatin1Char('.')))
    {
        int iLength = strValue.length();
        while (iLength > 0 && strValue.at(iLength - 1) == QLatin1Char('0'))
            --iLength;
        if (iLength > 0 && strValue.at(iLength - 1) == QLatin1Char('.'))
            --iLength;
        strValue.truncate(iLength);
    }
    return strValue;
    QM_GUARD_END(QString())
}

QStringList XMLInterface::nonEmptyChildValues(const QDomNode& aNode) const
{
    QStringList strListValues;
    for (QDomNode aChild = aNode.firstChild(); !aChild.isNull(); aChild = aChild.nextSibling())
    {
        const QString strValue = getNodeValue(aChild);
        if (!strValue.isEmpty())
            strListValues.append(strValue);
    }
    return strListValues;
}

QStringList XMLInterface::getSubTagValues(const QDomElement& aDomElement) const
{
    QM_GUARD_BEGIN
    if (aDomElement.isNull())
    {
        QM_WARN_NULL(aDomElement);
        return QStringList();
    }
    return nonEmptyChildValues(aDomElement);
    QM_GUARD_END(QStringList())
}

QStringList XMLInterface::getSubTagValues(const QDomNode& aParent, const QString& strTagName) const
{
    QM_GUARD_BEGIN
    if (strTagName.isEmpty())
    {
        QM_WARN_EMPTY(strTagName);
        return QStringList();
    }
    const QDomElement aElement = parentOrRoot(aParent).firstChildElement(strTagName);
    if (aElement.isNull())
        return QStringList();
    return nonEmptyChildValues(aElement);
    QM_GUARD_END(QStringList())
}

QStringList XMLInterface::getSubTagValues(const QDomNode& aParent, const QString& strTagName, QChar cSeparator) const
{
    QM_GUARD_BEGIN
    if (strTagName.isEmpty())
    {
        QM_WARN_EMPTY(strTagName);
        return QStringList();
    }
    const QDomNode aNode = parentOrRoot(aParent);
    const QDomElement aElement = aNode.firstChildElement(strTagName);
    if (aElement.isNull())
    {
        const QDomNode aNamed = aNode.namedItem(strTagName);
        if (aNamed.isNull())
            return QStringList();
        return QStringList(getNodeValue(aNamed));
    }
    return getListValues(aElement, cSeparator);
    QM_GUARD_END(QStringList())
}

QStringList XMLInterface::getListValues(const QDomElement& aElement, QChar cSeparator) const
{
    QM_GUARD_BEGIN
    // A list is stored either as sub-elements (this program) or as one text
    // with separators (older files).
    if (!aElement.firstChildElement().isNull())
        return nonEmptyChildValues(aElement);
    return elementText(aElement).split(cSeparator, Qt::SkipEmptyParts);
    QM_GUARD_END(QStringList())
}

bool XMLInterface::setSubTagValues(const QDomNode& aParent, const QString& strName, const QString& strSubTagName,
                                   const QStringList& strListValues)
{
    QM_GUARD_BEGIN
    QDomElement aElement = getSubElement(aParent, strName, true, false);
    if (aElement.isNull())
        return false;
    return setElementValues(aElement, strSubTagName, strListValues);
    QM_GUARD_END(false)
}

bool XMLInterface::setElementValues(QDomElement aDomElement, const QString& strSubTagName,
                                    const QStringList& strListValues)
{
    QM_GUARD_BEGIN
    if (aDomElement.isNull())
    {
        QM_LOG_NULL(aDomElement);
        return false;
    }
    noteDocumentChanged();
    removeChildNodes(aDomElement);
    for (const QString& strValue : strListValues)
    {
        if (strValue.isEmpty())
            continue;
        QDomElement aSub = aDocument.createElement(strSubTagName);
        aSub.appendChild(newTextNode(strValue));
        aDomElement.appendChild(aSub);
    }
    return true;
    QM_GUARD_END(false)
}

bool XMLInterface::removeChildNodes(QDomElement aDomElement)
{
    QM_GUARD_BEGIN
    noteDocumentChanged();
    // The handle of the removed child is the last one: it goes, and its
    // subtree with it, when the next child takes its place.
    for (QDomNode aChild = aDomElement.firstChild(); !aChild.isNull(); aChild = aDomElement.firstChild())
        aDomElement.removeChild(aChild);
    return true;
    QM_GUARD_END(false)
}

QString XMLInterface::elementText(const QDomNode& aElement)
{
    QM_GUARD_BEGIN
    const QDomNode aFirst = aElement.firstChild();
    // A text or CDATA section alone: its value is the element's text.
    if (!aFirst.isNull() && aFirst.isText() && aFirst.nextSibling().isNull())
        return aFirst.nodeValue();
    return aElement.toElement().text();
    QM_GUARD_END(QString())
}

bool XMLInterface::setElementAttribute(QDomElement aDomElement, const QString& strName, const QString& strValue)
{
    QM_GUARD_BEGIN
    if (aDomElement.isNull())
    {
        QM_LOG_NULL(aDomElement);
        return false;
    }
    noteDocumentChanged();
    if (strValue.isEmpty())
        aDomElement.removeAttribute(strName);
    else
        aDomElement.setAttribute(strName, strValue);
    return true;
    QM_GUARD_END(false)
}

QString XMLInterface::nodeAsText(const QDomNode& aNode)
{
    QM_GUARD_BEGIN
    QString strText;
    QTextStream aStream(&strText);
    aNode.save(aStream, -1);
    aStream.flush();
    return strText;
    QM_GUARD_END(QString())
}

bool XMLInterface::appendNodeFromText(const QDomNode& aParent, const QString& strText)
{
    QM_GUARD_BEGIN
    QDomDocument aFragment;
    if (strText.isEmpty() || !aFragment.setContent(strText, false))
    {
        QM_LOG_WARN(QStringLiteral("A kept record could not be read back: ") + strText.left(64));
        return false;
    }
    noteDocumentChanged();
    QDomNode aTarget = parentOrRoot(aParent);
    const QDomNode aCopy = aDocument.importNode(aFragment.documentElement(), true);
    return !aTarget.appendChild(aCopy).isNull();
    QM_GUARD_END(false)
}
