#pragma once

#include <QObject>

// The member cards of a department box: which cards, where they stand, hit
// test, paint order and tagging of the selected cards.
class TestMemberCards : public QObject
{
    Q_OBJECT

private slots:
    void cardsOfABox_data();
    void cardsOfABox();
    void cardsFollowMemberChanges();
    void cardsBelowTheBox();
    void singleCardBesideTheBox_data();
    void singleCardBesideTheBox();
    void stretchingTheCards_data();
    void stretchingTheCards();
    void laterCardWinsTheHitTest();
    void selectedCardsArePaintedOnTop();
    void heldCardIsPaintedOnTop();
    void taggingSelectedCards();
};
