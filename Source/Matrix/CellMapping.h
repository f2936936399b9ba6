#pragma once
// The turns and mirrors of a matrix's cells, as the grid's commands apply
// them.

enum class CellMapping
{
    Interchange,        // Rows and columns interchanged.
    MirrorVertically,   // Column c to the highest column - c.
    MirrorHorizontally, // Row r to the highest row - r.
    Rotate90,
    Rotate180,
    Rotate270
};
