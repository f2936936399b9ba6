#pragma once
// A look at an XML file before its document is built. The toolkit's parser
// recurses once per nesting level and expands internal entities without a
// limit, so a file from outside could overflow the stack or exhaust memory
// while it is parsed. The program's format nests a few levels and has no
// document type definition: deeper files and files with a DTD or entity
// declarations are refused here. The bytes are also checked against the
// encoding that the file declares, so that a mislabelled file is noticed.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <memory>

class QIODevice;
class QTextDecoder;

class XMLInputCheck
{
    Q_DECLARE_TR_FUNCTIONS(XMLInputCheck)

public:
    XMLInputCheck();
    ~XMLInputCheck();
    XMLInputCheck(const XMLInputCheck&) = delete;
    XMLInputCheck& operator=(const XMLInputCheck&) = delete;

    // Far more than the format uses (about ten levels), far less than what
    // the parser's stack holds.
    static const int MAX_NESTING_DEPTH = 256;

    // Reads the device from its current position to its end. False when the
    // document must not be parsed: getErrorText, getLine and getColumn then
    // say why and where.
    bool check(QIODevice* pDevice);

    QString getErrorText() const { return strErrorText; }
    int getLine() const { return iErrorLine; }
    int getColumn() const { return iErrorColumn; }

    // Whether bytes were found that the declared encoding (UTF-8 when the
    // file declares none) cannot hold, and the encoding's name as declared.
    bool hasEncodingErrors() const { return bEncodingErrors; }
    QString getDeclaredEncoding() const { return strDeclaredEncoding; }

    // The deepest nesting seen (for tests).
    int getMaximumDepth() const { return iMaximumDepth; }

private:
    enum SCAN_STATE
    {
        SCAN_TEXT,
        SCAN_LESS_THAN,
        SCAN_START_TAG,
        SCAN_END_TAG,
        SCAN_PROCESSING_INSTRUCTION,
        SCAN_BANG,
        SCAN_COMMENT_START,
        SCAN_COMMENT,
        SCAN_CDATA,
        SCAN_DONE
    };
    enum VALIDATION
    {
        VALIDATE_UTF8,
        VALIDATE_ASCII,
        VALIDATE_NONE,
        VALIDATE_CODEC
    };

    bool scanUnit(unsigned int iUnit);
    void refuse(const QString& strText);
    void chooseValidation(const QByteArray& aStart);
    void validateBytes(const char* pData, int iSize);
    void validateUtf8Byte(unsigned char cByte);

    SCAN_STATE eState = SCAN_TEXT;
    int iDepth = 0;
    int iMaximumDepth = 0;
    unsigned int iQuote = 0;
    unsigned int iLastNonSpace = 0;
    unsigned int iPrevious1 = 0;
    unsigned int iPrevious2 = 0;
    int iLine = 1;
    int iColumn = 0;

    VALIDATION eValidation = VALIDATE_UTF8;
    bool bWideInput = false;
    int iUtf8Pending = 0;
    unsigned int iUtf8Lower = 0x80;
    unsigned int iUtf8Upper = 0xBF;
    std::unique_ptr<QTextDecoder> pDecoder;

    QString strErrorText;
    int iErrorLine = 0;
    int iErrorColumn = 0;
    bool bEncodingErrors = false;
    QString strDeclaredEncoding;
};
