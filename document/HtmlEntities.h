// The entities the HTML commands convert: the seven named ones of the table, both ways.
#pragma once

#include <string>
#include <string_view>

namespace html_entity {

// Each table row has one bit of 0x100-0x4000 (lt, gt, amp, quot, nbsp, copy, reg); only the rows
// whose bit is in mask take part.

// The entity for a character text ("<" gives "&lt;"), compared without case; empty when none.
std::string EntityForText(std::string_view text, int mask);

// The character text of an entity: the table's names with or without ";", exactly as written.
// False for anything else (other names, numeric character references), which the commands leave
// as it is.
bool DecodeEntity(std::string_view entity, int mask, std::string* text);

}  // namespace html_entity
