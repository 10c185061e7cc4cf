#include "workbook/stderr_capture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fractonix {

namespace {

// An unnamed file rather than a pipe: a pipe's buffer fills, and a library that writes more
// than it holds would block this very thread.
int unnamed_temporary_file()
{
    const char* dir = std::getenv("TMPDIR");
    const int fd = ::open(dir && *dir ? dir : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::FILE* file = std::tmpfile();
    if (!file) return -1;
    const int copy = ::fcntl(::fileno(file), F_DUPFD_CLOEXEC, 0);
    std::fclose(file); // the copy keeps the deleted file open
    return copy;
}

} // namespace

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    capture_fd_ = unnamed_temporary_file();
    if (capture_fd_ < 0) return;
    saved_fd_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_fd_ < 0 || ::dup2(capture_fd_, STDERR_FILENO) < 0) {
        if (saved_fd_ >= 0) ::close(saved_fd_);
        ::close(capture_fd_);
        saved_fd_ = capture_fd_ = -1;
    }
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish()
{
    if (capture_fd_ < 0) return {};
    std::fflush(stderr);
    ::dup2(saved_fd_, STDERR_FILENO);
    ::close(saved_fd_);
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(capture_fd_, buffer, sizeof buffer, at);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    ::close(capture_fd_);
    saved_fd_ = capture_fd_ = -1;
    return text;
}

} // namespace fractonix
