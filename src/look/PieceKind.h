// The kinds of alternative piece, as the variant of a Look with the Piece
// role: the window draws each kind its own way.
#pragma once

namespace engine {

enum class PieceKind {
    Touch = 0,       // dragged on both axes, snaps onto cells its rays reach
    Unit = 1,        // dragged on the axes a swipe opened
    Free = 2,        // publishes its free directions, snaps on contact
    Keys = 3,        // steps a cell per held W/A/S/D
    Pointer = 4,     // follows the pointer; lives in screen pixels
    Follow = 5,      // the head of a follow-the-leader chain
    FollowPart = 6,  // a part of a follow-the-leader chain
    Placement = 7,   // moves the tagged piece onto the cell it touches
};

}  // namespace engine
