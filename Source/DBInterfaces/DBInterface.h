#pragma once
// The entry to the storage layer: one factory for one back end
// (INTERFACE_TYPE). Databases point back to the factory that made it and
// must not outlive it.
//
// For now it only knows its type; opening and creating databases and the
// Notes session come with the database classes.

#include "DBInterfaces/DBTypes.h"

#include <QObject>

class DBInterface : public QObject
{
    Q_OBJECT

public:
    explicit DBInterface(INTERFACE_TYPE eInterfaceType);
    ~DBInterface() override;

    INTERFACE_TYPE getInterfaceType() const { return eInterfaceType; }

private:
    INTERFACE_TYPE eInterfaceType;
};
