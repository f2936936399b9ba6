#pragma once
// The per-box rules of the layout, table-driven: the effective
// sub-department alignment for each own alignment, graph alignment and
// shape of the sub-tree, and where the member cards go.

#include <QObject>

class TestArrangementRules : public QObject
{
    Q_OBJECT

private slots:
    void effectiveAlignment_data();
    void effectiveAlignment();
    void collapsedBoxFollowsItsParent();
    void whereToShowMembers_data();
    void whereToShowMembers();
};
