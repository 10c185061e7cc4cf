#pragma once

#include <filesystem>

namespace fractonix::cli {

//! Qt's platform layer wants a runtime folder (XDG_RUNTIME_DIR) and warns on standard error
//! when there is none, as for root or in a container. While alive, this gives the process a
//! private one (mode 0700 under the temporary folder) when the environment names none, and
//! removes it at the end. Create it before the application object.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::filesystem::path made_; //!< empty when the environment had one, or none could be made
};

} // namespace fractonix::cli
