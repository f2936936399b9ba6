#pragma once

#include <QObject>

// The relation lines drawn band by band, each band clipped to itself where
// the clip cuts a kind of line exactly, give the pixels of the lines drawn
// whole.
class TestRelationLinePieces : public QObject
{
    Q_OBJECT

private slots:
    void bandsSameAsTheWhole_data();
    void bandsSameAsTheWhole();
};
