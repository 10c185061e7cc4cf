#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace fractonix {

//! An existing workbook that cannot be read as one: not a package, no sheet "Result", a
//! broken sheet part.
class WorkbookReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! The run's cells could not be put into the workbook; nothing was saved.
class WorkbookWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! Saving the workbook file failed; the previous file is untouched. `os_error` is set when
//! the operating system refused (permission, space, a folder in the file's place).
class WorkbookSaveError : public std::runtime_error {
public:
    WorkbookSaveError(const std::string& what, std::error_code os_error)
        : std::runtime_error(what), os_error(os_error) {}
    std::error_code os_error;
};

} // namespace fractonix
