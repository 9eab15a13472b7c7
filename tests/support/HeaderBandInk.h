// The checks shared by the printed header and the preview's: a file name too long for the header
// band gives way to the date and page text on its right, and a page text too long for it gives
// way inside the band.
#pragma once

#include <vector>

// Two ink profiles (one flag a column) of the same header band, one drawn with a short file name
// and one with a name too long for the band: the long name fills the band up to a blank gap of at
// least minBlank columns before the right text, which is drawn as with the short name.
void ExpectTheNameGivesWayToTheRightText(const std::vector<bool>& shortName, const std::vector<bool>& longName,
                                         int minBlank);

// The ink of the header band's rows across more than the band (one flag a column), where the band
// is in it and the inset of the band's text area, all in the same pixels.
struct HeaderRowInk {
    std::vector<bool> ink;
    int bandLeft = 0;
    int bandRight = 0;
    int inset = 0;

    // The band's part of the profile.
    std::vector<bool> Band() const { return std::vector<bool>(ink.begin() + bandLeft, ink.begin() + bandRight); }
};

// A right text far too long for the band, beside a file name: nothing is drawn outside the band's
// text area; on its left the name keeps a little ink (at least its ellipsis), then comes a blank of
// at least minBlank columns, and the right text fills the rest up to the area's right end.
void ExpectTheRightTextGivesWayInsideTheBand(const HeaderRowInk& row, int minBlank);
