#pragma once
// The arrangement of a plain tree runs on a compact copy of the boxes; it
// must leave every box, field, card, level table and act level exactly
// where the walk over the boxes themselves leaves them. Random charts of a
// few hundred departments with staff positions, own alignments, desired
// levels, member cards and collapsed boxes are arranged both ways, step
// by step, in the three arrangements and in the preview values. The copy
// of the tree is kept between arrangements, so edits of the tree itself
// (parents, staff marks, desired levels, own alignments) must show in the
// next arrangement as they do in the walk, and so must changes of a few
// boxes, which the copy reads again one by one.

#include <QObject>

class TestCompactLayout : public QObject
{
    Q_OBJECT

private slots:
    void placesLikeTheBoxWalk_data();
    void placesLikeTheBoxWalk();
    void followsLaterChanges_data();
    void followsLaterChanges();
};
