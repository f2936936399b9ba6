/*
 * Declares the tests for listing, dragging and opening address books; Qt Test runs init() and
 * cleanup() around each one.
 */
#pragma once

#include <QObject>

class TestDragListAddressbooks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneBookIsListedAtOnce();
    void labelsKeysAndCertifiers();
    void recordWithoutFullNameIsReported();
    void headerDragCollectsTheBook();
    void bookOnAServer();
    void noBooksConfigured();
    void groupsOfABook();
    void poolOpensTheBookOfAKey();
};
