#pragma once

#include <string>

namespace fractonix {

//! Takes what is written to standard error (file descriptor 2) while it lives, so that a
//! library that reports its failures there itself (libxlsxwriter prints "[ERROR][file:line]:"
//! lines naming our temporary files) does not talk past the program's own one-line report.
//! Process-wide while it lives: use it only around a short library call, on a thread that
//! nothing else prints from meanwhile. When no capture can be set up, nothing is taken.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    //! Gives standard error back and returns what was taken; later calls return "".
    std::string finish();

private:
    int saved_fd_ = -1;
    int capture_fd_ = -1;
};

} // namespace fractonix
