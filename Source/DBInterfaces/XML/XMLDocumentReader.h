#pragma once
// Builds the document object model of an XML file in one pass over its
// bytes: the files this program writes, and any file of their kind (UTF-8,
// or plain ASCII under another declared encoding; elements, attributes,
// text with character references and the five predefined entities; no
// document type, comments, CDATA sections or processing instructions other
// than the XML declaration). The document is the one the toolkit's parser
// builds from the same bytes, node for node (the declaration as its first
// processing instruction, with the values in apostrophes; text that is
// nothing but white space left out); element and attribute names that
// repeat share one string.
//
// Whatever the reader does not handle exactly so, it declines: read()
// answers false, and the caller parses the file with the toolkit. The
// reader never refuses a file on its own account and reports no error, so
// every message about a malformed file remains the toolkit's.

#include <QString>

class QDomDocument;
class QIODevice;

class XMLDocumentReader
{
public:
    // Reads the device from its current position to its end into the
    // document (replaced). False when the file is of a kind left to the
    // toolkit, or could not be read; the document is then empty. The
    // encoding the declaration names goes to *pstrDeclaredEncoding (empty
    // without one).
    static bool read(QIODevice* pDevice, QDomDocument* pDocument, QString* pstrDeclaredEncoding);

    // Nesting deeper than this is left to the toolkit's parser and the
    // checks made before it.
    static const int MAX_DEPTH = 128;
};
