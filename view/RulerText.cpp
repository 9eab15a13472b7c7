// The ruler's scale text.
#include "view/RulerText.h"

#include <algorithm>

namespace {

constexpr char kPattern[] =
    "----+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8----+----9----+----0";
constexpr char kEndMarker[] = "<    ";

}  // namespace

// Adding 100 before the second remainder keeps a negative column in range: -1 reads index 99.
char RulerChar(int column) { return kPattern[((column % 100) + 100) % 100]; }

std::string RulerText(int firstColumn, int count, int wrapColumn) {
    std::string text;
    if (count <= 0) return text;
    int scaleEnd = std::min(firstColumn + count, std::max(wrapColumn, firstColumn));
    for (int column = firstColumn; column < scaleEnd; ++column) text += RulerChar(column);
    for (int i = 0; kEndMarker[i] && static_cast<int>(text.size()) < count; ++i) {
        // Drops the marker characters left of the view: with wrapColumn 78 and firstColumn 80 the
        // first two are skipped.
        if (wrapColumn + i >= firstColumn) text += kEndMarker[i];
    }
    return text;
}
