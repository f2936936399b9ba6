#pragma once
// Perspectives and their collection: keys, order, look-ups, renaming, the
// name question, what is pending, and the collection's save questions.

#include <QObject>

class TestPerspectives : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void takenKeyGetsANumber();
    void defaults();
    void collectionOrderAndLookUps();
    void randomPerspective();
    void pendingChanges();
    void detailRows();
    void renaming();
    void nameDialog();
    void saveAsksForAName();
    void saveQuestions_data();
    void saveQuestions();
    void deletingInXML();
};
