#pragma once

#include <stdexcept>
#include <string>

namespace fractonix {

//! A value that the engineering core does not accept: an unknown system identifier,
//! composition basis or flow unit. The message names the operation and the bad value.
class InputError : public std::invalid_argument {
public:
    InputError(const std::string& operation, const std::string& problem)
        : std::invalid_argument(operation + ": " + problem) {}
};

//! A solve that did not converge where a silent last estimate would be wrong. The message names
//! the solve and the values it was given, and is a reason the run can show as it stands.
class SolutionError : public std::runtime_error {
public:
    explicit SolutionError(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace fractonix
