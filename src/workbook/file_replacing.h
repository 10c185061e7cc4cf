#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fractonix {

//! Writes at most `size` bytes to `fd` the way ::write does: the count written, or -1 with
//! errno set. Tests pass their own to make a write fail part-way.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

//! A new name beside `file` (same folder, so a rename over `file` stays on one file system),
//! unique within the running program and among programs: "<file>.<pid>-<n>.part".
std::filesystem::path sibling_temporary(const std::filesystem::path& file);

//! Puts `bytes` into `file` so that it appears complete or not at all: they go to a new file
//! beside it, which is flushed to the disk and renamed over it. On failure nothing is left
//! behind and the operating system's own error comes back (a write cut short by a full disk
//! is written on until the system says why), so the cause can be shown as the system names
//! it ("No space left on device").
std::error_code replace_file_contents(const std::filesystem::path& file, std::string_view bytes,
                                      WriteCall write_call = ::write);

} // namespace fractonix
