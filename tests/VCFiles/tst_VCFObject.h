#pragma once

#include <QObject>

// Whole cards: the fixture files of each version and exporter, and the
// unfolding, decoding, dispatch and picture rules on small inline cards.
class TestVCFObject : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void version21Outlook();
    void version30Evolution();
    void version40Organisation();
    void notesExport();
    void brokenPicture();
    void brokenLines();

    void unfolding_data();
    void unfolding();
    void valueDecoding_data();
    void valueDecoding();
    void quotedPrintableCharsets_data();
    void quotedPrintableCharsets();
    void splitVCFLine_data();
    void splitVCFLine();
    void fullNamesNewestFirst();
    void honorificPrefixKeptFromFirstN();
    void birthdayAndAnniversary();
    void itemKind_data();
    void itemKind();
    void gender_data();
    void gender();
    void groupedProperties();
    void telephoneLists();
    void preferredCountry();

    void inlinePictures_data();
    void inlinePictures();
    void pictureFailures_data();
    void pictureFailures();
    void unsupportedPictureType();
    void firstInlinePictureWins();
};
