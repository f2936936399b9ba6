#pragma once
// What a drag-and-drop tool window lists; the refresh requests of the
// items name the mode of their kind.

enum DRAG_MODE
{
    DRAG_MODE_DEPARTMENTS = 0,
    DRAG_MODE_WORKGROUPS = 1,
    DRAG_MODE_PERSONS = 2,
    DRAG_MODE_ROLES = 3,
    DRAG_MODE_MATERIALS = 4,
    DRAG_MODE_ADDRESSBOOK_PERSONS = 5,
    DRAG_MODE_ADDRESSBOOK_WORKGROUPS = 6,
    DRAG_MODE_KEYWORDS = 7,
    DRAG_MODE_CATEGORIES = 8,
    DRAG_MODE_DEPARTMENT_GRAPH = 9,
    DRAG_MODE_WORKGROUP_GRAPH = 10,
    DRAG_MODE_COUNTRIES = 14,
    DRAG_MODE_LANGUAGES = 15,
    DRAG_MODE_NONE = 99 // as a refresh request: refresh in any case
};
