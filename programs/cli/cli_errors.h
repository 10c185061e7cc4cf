#pragma once

#include "numeric/errors.h"

#include <stdexcept>
#include <string>

namespace fractonix::cli {

//! A command line the program cannot follow (unknown option, too many operands, --help).
//! An empty message asks for the usage text alone.
class UsageError : public std::invalid_argument {
public:
    explicit UsageError(const std::string& message) : std::invalid_argument(message) {}
};

//! A settings input the program refuses. `subject` is the quoted key ("\"R\"") or "input" for
//! the document as a whole; the problem says what is accepted, so one line is enough to fix it.
class SettingsError : public InputError {
public:
    SettingsError(const std::string& subject, const std::string& problem)
        : InputError(subject, problem) {}
};

} // namespace fractonix::cli
