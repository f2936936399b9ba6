#pragma once
// Values shared by the workgroup graph's window, canvas, boxes and lines.

// The height of a box's middle point: 0 at 40 % of the box, 1 at 75 %, 2
// at the half (the centre).
enum MIDDlE_POINT_MODE
{
    MPM_UPPER = 0,
    MPM_LOWER = 1,
    MPM_CENTRE = 2
};

// Accepted by the standard arrangement; every value arranges alike.
enum ENUM_ARRANGE_MODES
{
    AM_STANDARD = 0
};

// Every size of the graph is held at 100 %: a tile is this wide and high.
inline constexpr int WG_TILE_SIDE = 20;
// Tiles exist from this zoom factor up.
inline constexpr int WG_MIN_TILE_ZOOM = 40;
// The deepest level the row-wise hierarchy places.
inline constexpr int WG_MAX_LEVEL = 100;
