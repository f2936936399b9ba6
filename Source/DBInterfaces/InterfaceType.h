#pragma once
// The storage back end of a database. Kept in a header of its own so that
// the model classes can ask for the back end without the storage layer.

enum INTERFACE_TYPE
{
    INTF_NOTES = 0,
    INTF_XML = 3,
    INTF_UNKNOWN = 99
};
