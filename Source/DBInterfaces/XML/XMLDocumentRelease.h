#pragma once
// Freeing a large document: millions of nodes, each released by itself,
// which for a database of 100,000 persons takes seconds. A document that
// nothing refers to any more (the one a save has just written into its
// file) is freed by a thread of its own, after the save has returned; any
// other one where it is let go.

#include <QDomDocument>

class XMLDocumentRelease
{
public:
    // Frees the document now, in this thread (see freeDocument); the handle
    // is null afterwards.
    static void releaseNow(QDomDocument* pDocument);
    // Hands the document to the releasing thread; the handle is null
    // afterwards. Only for a document of which no node is referred to
    // anywhere else: the thread frees it while this one goes on.
    static void releaseLater(QDomDocument* pDocument);
    // Returns once every document handed over has been freed (measurements
    // that must not share the processor with the release; the end of the
    // program waits as well).
    static void waitUntilReleased();
};
