#pragma once

#include <QObject>

// What a card paints, read back from an image: sizes and fonts, tiny and
// off-canvas cards, fading, the display name and the attribute rows.
class TestBusinessCardControl : public QObject
{
    Q_OBJECT

private slots:
    void pointSizeFollowsHeight_data();
    void pointSizeFollowsHeight();
    void tinyCards_data();
    void tinyCards();
    void cardsBeforeTheOrigin_data();
    void cardsBeforeTheOrigin();
    void zeroWidthCard();
    void fadedCard_data();
    void fadedCard();
    void displayName_data();
    void displayName();
    void attributeRows_data();
    void attributeRows();
    void managerCardIsFramedBlack();
    void nameBesideAMissingPicture();
    void typeNames_data();
    void typeNames();
    void cardWithoutItem();
};
