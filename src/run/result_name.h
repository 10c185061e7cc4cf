#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fractonix {

//! Name the result-name field falls back to, and its length limit.
inline constexpr std::string_view default_result_name = "Data";
inline constexpr std::size_t result_name_limit = 25;

//! What is wrong with a result name, in the order a user is told: a character outside ASCII
//! letters, digits, "_" and "-" first, then more than `result_name_limit` characters, then none.
enum class ResultNameProblem { none, character, length, empty };
ResultNameProblem result_name_problem(std::string_view name);

//! True for 1 to 25 characters, each an ASCII letter, a digit, "_" or "-": the only names
//! allowed into a path.
bool is_valid_result_name(std::string_view name);

//! The name a run uses, and whether the field must now show it instead of what was typed.
struct ResolvedName {
    std::string name;
    bool replaced = false;
};

//! Empty text becomes "1"; text breaking the name rule becomes the default "Data" (a field
//! that still has the focus can hold such text, since only leaving it corrects it).
ResolvedName resolve_result_name(std::string_view typed);

} // namespace fractonix
