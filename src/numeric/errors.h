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

} // namespace fractonix
