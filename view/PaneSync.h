// Which splitter panes follow a pane that scrolled: the panes that share its vertical bar (its
// row) take its top row, those that share its horizontal bar (its column) its left column.
#pragma once

#include <vector>

struct TxPaneCell {
    int row = 0;
    int column = 0;
};

struct TxPaneFollower {
    TxPaneCell pane;
    bool takesTopRow = false;
    bool takesLeftColumn = false;
};

// The followers in a grid of rows x columns panes after the scrolled pane moved by rows
// (rowsMoved), by columns (columnsMoved) or both; none for a pane outside the grid.
std::vector<TxPaneFollower> PanesFollowingScroll(int rows, int columns, TxPaneCell scrolled, bool rowsMoved,
                                                 bool columnsMoved);
