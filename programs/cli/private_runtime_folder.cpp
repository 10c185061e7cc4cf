#include "cli/private_runtime_folder.h"

#include <cstdlib>
#include <string>

namespace fractonix::cli {

namespace fs = std::filesystem;

PrivateRuntimeFolder::PrivateRuntimeFolder()
{
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given && *given) return;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "fractonix-runtime-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return; // Qt then warns, which is all that is lost
    made_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder()
{
    if (made_.empty()) return;
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    fs::remove_all(made_, ignored);
}

} // namespace fractonix::cli
