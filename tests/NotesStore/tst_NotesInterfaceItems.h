#pragma once

#include <QObject>

// What the session offers without a database: items of a document as
// text, lists and dates, rich text read in pieces, the text conversions,
// the database icon and the Notes colours.
class TestNotesInterfaceItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemsOfADocument();
    void namedFieldsOfADocument();
    void richTextLongerThanOneRead();
    void richTextReadFailing();
    void textConversions();
    void textConversionFailures();
    void lmbcsTextIsNotCut();
    void iconOfTheLayout();
    void smallIconStillGivesAPicture();
    void iconBuffersThatDoNotFit_data();
    void iconBuffersThatDoNotFit();
    void notesColors_data();
    void notesColors();
};
