#pragma once

#include "inputs/settings_error.h"

#include <stdexcept>
#include <string>

namespace fractonix::cli {

//! A command line the program cannot follow (unknown option, too many operands, --help).
//! An empty message asks for the usage text alone.
class UsageError : public std::invalid_argument {
public:
    explicit UsageError(const std::string& message) : std::invalid_argument(message) {}
};

//! A result the command could not write where its command line asked; the message says why.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const std::string& message) : std::runtime_error(message) {}
};

using fractonix::SettingsError;

} // namespace fractonix::cli
