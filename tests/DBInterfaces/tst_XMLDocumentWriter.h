#pragma once
#include <QObject>

// Our document writer against the toolkit's: the same bytes for every
// document the XML back end makes, in every file encoding, into memory or
// a device, and the toolkit left to write what our writer does not cover.
class TestXMLDocumentWriter : public QObject
{
    Q_OBJECT

private slots:
    void sameBytesAsToolkit_data();
    void sameBytesAsToolkit();
    void deviceThatRefusesFails();
    void sameBytesForRandomDocuments_data();
    void sameBytesForRandomDocuments();
    void otherNodeKindsLeftToToolkit_data();
    void otherNodeKindsLeftToToolkit();
};
