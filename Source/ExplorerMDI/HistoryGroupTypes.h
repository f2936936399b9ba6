#pragma once
// Which recent list an opened or dropped object goes to.

enum HISTORY_GROUP_TYPES
{
    HG_FILES = 0,            // recently opened databases
    HG_ITEMS = 1,            // recently shown objects
    HG_RECENTLY_DROPPED = 2, // recently dropped on the start desktop
    HG_NONE = 99             // record nothing
};
