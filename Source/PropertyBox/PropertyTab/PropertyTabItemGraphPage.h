#pragma once
// The base of the relation graph's own pages (format and choice): the graph
// they act on, held guarded, and let go of when the graph closes.

#include "PropertyBox/PropertyTab/PropertyTabActingAtOnce.h"

#include <QPointer>

class ItemGraph;

class PropertyTabItemGraphPage : public PropertyTabActingAtOnce
{
    Q_OBJECT

public:
    PropertyTabItemGraphPage(PropertyBox* pPropertyBox, int iHeight) : PropertyTabActingAtOnce(pPropertyBox, iHeight)
    {
    }

    ItemGraph* getItemGraph() const;
    // The graph is going: the page lets go of it and offers nothing more.
    void graphClosed(QObject* pGraph);

protected:
    QPointer<ItemGraph> pItemGraph; // Not owned.
};
