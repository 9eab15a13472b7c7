// The check shared by the printed header and the preview's: a file name too long for the header
// band gives way to the date and page text on its right.
#pragma once

#include <vector>

// Two ink profiles (one flag a column) of the same header band, one drawn with a short file name
// and one with a name too long for the band: the long name fills the band up to a blank gap of at
// least minBlank columns before the right text, which is drawn as with the short name.
void ExpectTheNameGivesWayToTheRightText(const std::vector<bool>& shortName, const std::vector<bool>& longName,
                                         int minBlank);
