#include "workbook/file_replacing.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>

namespace fractonix {

namespace fs = std::filesystem;

namespace {

std::error_code last_os_error() { return {errno, std::generic_category()}; }

// A short write is not an error yet: the next call says why the system stopped (ENOSPC,
// EFBIG, EDQUOT), and that is the text a user needs.
std::error_code write_all(int fd, std::string_view bytes, WriteCall write_call)
{
    while (!bytes.empty()) {
        const ssize_t written = write_call(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return last_os_error();
        if (written == 0) return std::make_error_code(std::errc::io_error);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// File systems that cannot sync say EINVAL; that is no reason to drop the file. A delayed
// write error (a full disk seen only now) is.
std::error_code sync_to_disk(int fd)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP) return {};
    return last_os_error();
}

} // namespace

fs::path sibling_temporary(const fs::path& file)
{
    static std::atomic<unsigned> counter{0};
    return fs::path(file.string() + "." + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++) + ".part");
}

std::error_code replace_file_contents(const fs::path& file, std::string_view bytes,
                                      WriteCall write_call)
{
    const fs::path temporary = sibling_temporary(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return last_os_error();
    std::error_code error = write_all(fd, bytes, write_call);
    if (!error) error = sync_to_disk(fd);
    if (::close(fd) != 0 && !error) error = last_os_error();
    if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) error = last_os_error();
    if (error) ::unlink(temporary.c_str());
    return error;
}

} // namespace fractonix
