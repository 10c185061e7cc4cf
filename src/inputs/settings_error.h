#pragma once

#include "numeric/errors.h"

#include <string>

namespace fractonix {

//! A settings input the program refuses. `subject` is the quoted key ("\"R\"") or "input" for
//! the document as a whole; the problem says what is accepted, so one line is enough to fix it.
class SettingsError : public InputError {
public:
    SettingsError(const std::string& subject, const std::string& problem)
        : InputError(subject, problem) {}
};

} // namespace fractonix
