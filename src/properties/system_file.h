#pragma once

#include "properties/binary_system.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fractonix {

//! The outcome of reading one system file: the system, or one line that says why the file
//! cannot be used ("foo.json: /components/1/MW: expected a positive number, found -18"), and
//! any doubts about data that was still accepted.
struct SystemFileResult {
    std::optional<BinarySystem> system;
    std::string problem;
    std::vector<std::string> warnings;
};

//! Reads and checks one system file (format 1). Component 1 becomes the one whose vapour
//! pressure reaches 760 mmHg at the lower temperature; a file that lists them the other way
//! round is read with the components and the pair's parameters exchanged. `origin`, the file's
//! name and the SHA-256 of its bytes are recorded on the system.
SystemFileResult read_system_file(const std::filesystem::path& path, SystemOrigin origin);

//! The same for a file's text; `file_name` names it in messages.
SystemFileResult parse_system_file(const std::string& text, const std::string& file_name,
                                   SystemOrigin origin);

//! Most a boiling point at 760 mmHg may lie from the file's own `Tb` before a warning [K].
inline constexpr double Tb_warning_K = 2.0;

} // namespace fractonix
