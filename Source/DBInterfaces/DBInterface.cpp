#include "DBInterfaces/DBInterface.h"

#include "log4cxx/LogMacros.h"

DBInterface::DBInterface(INTERFACE_TYPE eType) : QObject(nullptr), eInterfaceType(eType)
{
    QM_GUARD_BEGIN
    switch (eInterfaceType)
    {
    case INTF_NOTES:
    case INTF_XML:
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled interface type: %1").arg(static_cast<int>(eInterfaceType)));
        break;
    }
    QM_GUARD_END_VOID
}

DBInterface::~DBInterface()
{
    if (eInterfaceType != INTF_NOTES && eInterfaceType != INTF_XML)
        QM_LOG_ERROR(QStringLiteral("Unhandled interface type: %1").arg(static_cast<int>(eInterfaceType)));
}
