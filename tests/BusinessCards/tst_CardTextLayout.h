#pragma once

#include <QObject>

// A card's kept text layout paints exactly what the toolkit's wrapped text
// drawing paints, also when the rectangle or the font changes between
// paints.
class TestCardTextLayout : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheToolkit_data();
    void sameAsTheToolkit();
    void sameWhileTheSizeChanges_data();
    void sameWhileTheSizeChanges();
    void keptLinesAsBrokenAnew_data();
    void keptLinesAsBrokenAnew();
    void lineHeightFollowsTheFont();
};
