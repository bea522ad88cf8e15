// cAnim: a skeletal animation clip. For now only the skinning matrix that
// clips hand to the model's CPU skinning.
#pragma once

namespace orvex {

/*
================================================================================
cAnim
================================================================================
*/
class cAnim {
public:
    // A 3x4 skinning matrix, row after row: row r is m[4r..4r+2] (rotation and
    // scale) then m[4r+3] (translation). A point p maps to
    // (row0 · (p, 1), row1 · (p, 1), row2 · (p, 1)); a direction uses the first
    // three elements of each row.
    struct Joint {
        float m[12];
    };
};

}  // namespace orvex
