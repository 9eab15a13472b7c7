// The panes that keep level with a scrolled splitter pane.
#include "view/PaneSync.h"

std::vector<TxPaneFollower> PanesFollowingScroll(int rows, int columns, TxPaneCell scrolled, bool rowsMoved,
                                                 bool columnsMoved) {
    std::vector<TxPaneFollower> followers;
    if (scrolled.row < 0 || scrolled.row >= rows || scrolled.column < 0 || scrolled.column >= columns) return followers;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            TxPaneFollower follower;
            follower.pane = TxPaneCell{row, column};
            // A diagonal pane shares no bar; the pane itself has already moved.
            follower.takesTopRow = rowsMoved && row == scrolled.row && column != scrolled.column;
            follower.takesLeftColumn = columnsMoved && column == scrolled.column && row != scrolled.row;
            if (follower.takesTopRow || follower.takesLeftColumn) followers.push_back(follower);
        }
    }
    return followers;
}
