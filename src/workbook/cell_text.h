#pragma once

#include <string>
#include <string_view>

namespace fractonix {

// Spreadsheet files carry characters that XML cannot hold (control characters) as "_xHHHH_";
// a literal "_xHHHH_" in a text is protected by escaping its underscore as "_x005F_".

//! A cell text as it goes into a sheet part.
std::string encode_cell_text(std::string_view text);

//! A cell text as it comes out of a sheet part.
std::string decode_cell_text(std::string_view text);

} // namespace fractonix
