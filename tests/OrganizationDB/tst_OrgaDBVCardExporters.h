#pragma once

#include <QObject>

// The vCard import over cards in the shapes real address-book exporters
// write: the types of contact values, language tags, nickname lists, a cut
// inline picture and refused cards.
class TestOrgaDBVCardExporters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void contactValuesKeepTheirTypes_data();
    void contactValuesKeepTheirTypes();
    void languageTags();
    void nicknameList();
    void brokenPictureKeepsThePerson();
    void refusedCardIsAFailure();
};
