#pragma once
// The data window that a document window shows. The values are stored in
// the settings and in mapping files.

enum EXPLORER_WINDOW_TYPES
{
    EWT_NONE = 0,              // the placeholder
    EWT_DEPARTMENT_GRAPH = 1,
    EWT_WORKGROUP_GRAPH = 2,
    EWT_DEPARTMENT_TABLE = 3,
    EWT_WORKGROUP_TABLE = 4,
    EWT_PERSON_TABLE = 5,
    EWT_ROLE_TABLE = 6,
    EWT_MATERIAL_TABLE = 7,
    EWT_PERSPECTIVE = 8,
    EWT_ITEM_GRAPH = 9,
    EWT_KEYWORD_GRAPH = 10,
    EWT_CATEGORY_GRAPH = 11,
    EWT_COUNTRY_GRAPH = 12,
    EWT_LANGUAGE_GRAPH = 13
};
