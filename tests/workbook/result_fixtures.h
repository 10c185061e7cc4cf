#pragma once

#include "design/design_result.h"
#include "properties/binary_system.h"
#include "workbook/labelled_table.h"

#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace fractonix::testing {

//! The seven tables of run k for an n-stage ethanol-water column, shaped and labelled as a run
//! makes them ("Run #" an integer, the stage counts integers, the efficiency cell
//! 52.300000000000004).
ResultTables make_tables(int stages, int k, double time_s = 0.0625);

//! A valid result for an n-stage column of `sys`: staircases stepped on the real equilibrium
//! curve, a tray profile with bubble-point temperatures.
DesignResult make_design_result(const BinarySystem& sys, int stages);

//! A fresh empty folder under the system's temporary folder, removed when the object dies.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

//! While alive, writes beyond `bytes` in any file fail with EFBIG ("File too large"), the way a
//! full disk or quota refuses a save; this works for any user, root included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

//! The whole content of a file, for byte-for-byte comparisons.
std::string file_bytes(const std::filesystem::path& file);

} // namespace fractonix::testing
