#pragma once

#include <string>
#include <string_view>

namespace fractonix {

// What a run says when its design fails the validity test, for the desktop and the command line
// alike, so that the two never drift apart.

//! The status text.
inline constexpr std::string_view invalid_design_text = "Invalid Settings, Calculation Failed!";

//! The status text with its cause, as one line of the command line's output (no newline).
inline std::string invalid_design_sentence(std::string_view reason)
{
    return std::string(invalid_design_text) + " (" + std::string(reason) + ")";
}

//! The desktop's diagnostic line on standard output (no newline).
inline std::string invalid_design_diagnostic(std::string_view reason)
{
    return "Invalid Settings: " + std::string(reason);
}

} // namespace fractonix
