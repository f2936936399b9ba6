#pragma once
// The kinds of navigator nodes: what a node of the navigator tree stands
// for. The document window also uses them to tell the navigator which node
// belongs to the view it shows.

enum SHOWS_WHAT
{
    SW_ROOT = 0,
    SW_ITEM = 1,
    SW_DEPARTMENT_STRUCTURE = 2,
    SW_WORKGROUP_STRUCTURE = 3,
    SW_PERSONS = 4,
    SW_WORKGROUPS = 5,
    SW_DEPARTMENTS = 6,
    SW_ROLES = 7,
    SW_MATERIALS = 8,
    SW_DEPARTMENT = 9,
    SW_WORKGROUP = 10,
    SW_PERSON = 11,
    SW_MANAGER = 12,
    SW_ROLE = 13,
    SW_DUMMY_ROLE = 14,
    SW_MATERIAL = 15,
    SW_PERSPECTIVES = 16,
    SW_PERSPECTIVE = 17,
    SW_DATABASE = 18,
    SW_MEMBERS = 19,
    SW_STRUCTURE_DEPARTMENT = 20,
    SW_STRUCTURE_WORKGROUP = 21,
    SW_KEYWORDS = 22,
    SW_KEYWORD = 23,
    SW_CATEGORIES = 24,
    SW_CATEGORY = 25,
    SW_COUNTRIES = 26,
    SW_COUNTRY = 27,
    SW_LANGUAGES = 28,
    SW_LANGUAGE = 29
};
