#pragma once
// The kinds that the storage interfaces share: back end, table and record.

#include "DBInterfaces/InterfaceType.h"

// The kind of table that is opened. Kinds without a built-in name list
// simply have no table names.
enum DATABASE_TABLE_TYPE : int
{
    DB_TABLE_PERSONS = 0,
    DB_TABLE_DEPARTMENTS = 1,
    DB_TABLE_WORKGROUPS = 2,
    DB_TABLE_ROLES = 3,
    DB_TABLE_MATERIALS = 4,
    DB_TABLE_SERVERS = 5,
    DB_TABLE_ADDRESSBOOK_PERSONS = 6,
    DB_TABLE_ADDRESSBOOK_GROUPS = 7,
    DB_TABLE_DELETED_DEPARTMENTS = 8,
    DB_TABLE_DELETED_WORKGROUPS = 9,
    DB_TABLE_DELETED_ROLES = 10,
    DB_TABLE_DELETED_MATERIALS = 11,
    DB_TABLE_DELETED_PERSONS = 12,
    DB_TABLE_PERSPECTIVES = 13,
    DB_TABLE_TEXT_BOXES = 14,
    DB_TABLE_KEYWORDS = 15,
    DB_TABLE_SETTINGS = 16,
    DB_TABLE_UNSPECIFIED = 17,
    DB_TABLE_ALL = 18
};

// The kind of record; it chooses the field catalogue.
enum DATA_SET_TYPE : int
{
    DATA_SET_UNSPECIFIED = 0,
    DATA_SET_PERSON = 1,
    DATA_SET_DEPARTMENT = 2,
    DATA_SET_WORKGROUP = 3,
    DATA_SET_ROLE = 4,
    DATA_SET_MATERIAL = 5,
    DATA_SET_SERVER = 6,
    DATA_SET_PERSPECTIVE = 7,
    DATA_SET_TEXT_BOX = 8,
    DATA_SET_KEYWORD_GROUP = 9
};
