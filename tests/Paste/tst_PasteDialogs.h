#pragma once
// The paste questions on their own: which boxes each kind shows, check all
// and uncheck all, the name question's Insert button, the short-name
// question's texts and results.

#include <QObject>

class TestPasteDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void askShowsTheBoxesOfTheKind_data();
    void askShowsTheBoxesOfTheKind();
    void checkAllAlsoChecksHiddenBoxes();
    void askResults_data();
    void askResults();
    void existingObjectTexts_data();
    void existingObjectTexts();
    void insertOnlyOnceTheNameChanged();
    void existingObjectResults_data();
    void existingObjectResults();
    void identicalShortNames();
};
