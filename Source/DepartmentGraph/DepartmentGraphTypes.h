#pragma once
// The enumerations shared by the department chart's window, canvas and
// boxes.

// The arrangement of the whole chart. 3 is not used.
enum ENUM_DEPARTMENT_GRAPH_ALIGNMENT
{
    DGA_SIDE_BY_SIDE = 1,
    DGA_BELOW_EACH_OTHER = 2,
    DGA_MIXED = 4
};

// Where a box's member cards stand; computed, never stored.
enum MEMBER_ALIGNMENT
{
    MA_LEFT = 0,
    MA_RIGHT = 1,
    MA_BELOW = 2
};

// The level tables of the layout hold this many levels; deeper arrangements
// are cut off.
inline constexpr int MAX_DEPT_LEVEL = 100;
