/*
 * Decides which typed result names may be used and what replaces the others; the validity test and
 * the fallback both rest on result_name_problem.
 */
#include "run/result_name.h"

#include <algorithm>

namespace fractonix {

namespace {

bool allowed_in_name(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

} // namespace

ResultNameProblem result_name_problem(std::string_view name)
{
    // all_of holds for an empty name, so that case reaches the last check; a name both too long
    // and with a bad character reports the character.
    if (!std::all_of(name.begin(), name.end(), allowed_in_name)) return ResultNameProblem::character;
    if (name.size() > result_name_limit) return ResultNameProblem::length;
    if (name.empty()) return ResultNameProblem::empty;
    return ResultNameProblem::none;
}

bool is_valid_result_name(std::string_view name)
{
    return result_name_problem(name) == ResultNameProblem::none;
}

ResolvedName resolve_result_name(std::string_view typed)
{
    if (typed.empty()) return {"1", true};
    if (!is_valid_result_name(typed)) return {std::string(default_result_name), true};
    return {std::string(typed), false};
}

} // namespace fractonix
