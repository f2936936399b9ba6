#pragma once
// Which recent list an opened or dropped object goes to. The values are
// those of the recent-entry keys in the settings file.

enum HISTORY_GROUP_TYPES
{
    HGT_RECENT_DATABASES = 0,       // "FILES"
    HGT_RECENTLY_VIEWED_ITEMS = 1,  // "ITEMS", desktop row 1
    HGT_RECENTLY_DROPPED_ITEMS = 2, // "RECENTLYDROPPED", desktop row 2
    HGT_NONE = 99                   // record nothing
};
