#pragma once
// The three rows of the start desktop. Their numbers are those of the
// recent lists (HISTORY_GROUP_TYPES) the rows show.

enum DESKTOP_WINDOW_ROW
{
    DESKTOP_ROW_RECENT_DATABASES = 0,       // "Recent Databases", list "FILES"
    DESKTOP_ROW_RECENTLY_VIEWED_ITEMS = 1,  // "Recently Viewed Items", list "ITEMS"
    DESKTOP_ROW_RECENTLY_DROPPED_ITEMS = 2, // "Recently Dropped Items", list "RECENTLYDROPPED"
    DESKTOP_ROW_UNDEFINED = 99              // no row; no clear request pending
};
