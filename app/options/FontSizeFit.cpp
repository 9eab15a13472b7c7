// Point sizes, heights and the fitting offset of the editor font.
#include "app/options/FontSizeFit.h"

// Turns a typed size into whole tenths and a font height, and searches the fitting offsets by
// calling a trial supplied by the caller, which does the actual measuring.
int PointsToTenths(float points) {
    // A float of 4.1 is 4.0999999; the small nudge keeps it on 41 without moving 9.57 off 95.
    const double tenths = static_cast<double>(points) * 10.0;
    return static_cast<int>(tenths < 0 ? tenths - 0.0005 : tenths + 0.0005);
}

void ApplyPoints(EditorFontValue& value, float points, int resolution) {
    const int tenths = PointsToTenths(points);
    // Comparing in tenths means 10.5 typed over a stored 105 leaves the height alone, even one
    // that a fitting offset has altered.
    if (tenths == value.pointTenths) return;
    value.pointTenths = tenths;
    value.font.height = FontHeightForSize(tenths, resolution);
}

FontFitChoice ChooseFontOffset(const std::function<FontTrial(int offset)>& trial) {
    FontFitChoice choice;
    bool measured = false, positiveSeen = false;
    int best = 0;
    for (int offset : kFitOffsets) {
        const FontTrial result = trial(offset);
        // Stopping here keeps what earlier offsets measured; a failure at the very first offset
        // leaves kNone.
        if (!result.created) break;
        if (result.accepted) return {FontFitChoice::kTaken, offset};
        const int difference = result.difference;
        bool better;
        if (difference > 0) {
            better = !positiveSeen || difference < best;
            if (better) positiveSeen = true;
        } else {
            // Differences -3, 5, 2, -1 move best to -3, 5, then 2; the -1 is ignored because a
            // positive one has been seen.
            better = !positiveSeen && (!measured || difference > best);
        }
        if (better) {
            best = difference;
            choice.offset = offset;
        }
        measured = true;
    }
    if (measured) choice.kind = FontFitChoice::kRemembered;
    return choice;
}
