#pragma once

#include "properties/system_file.h"

#include <filesystem>
#include <stdexcept>
#include <string>

// The system files of the source tree, read the way the programs read them.
namespace testing_systems {

inline std::filesystem::path shipped_folder() { return FRACTONIX_SHIPPED_SYSTEMS_DIR; }

inline std::filesystem::path core_data(const std::string& name)
{
    return std::filesystem::path(FRACTONIX_CORE_TEST_DATA_DIR) / name;
}

//! The file's system; throws with the file's problem when it cannot be used.
inline fractonix::BinarySystem read(const std::filesystem::path& path,
                                    fractonix::SystemOrigin origin = fractonix::SystemOrigin::file)
{
    fractonix::SystemFileResult r = fractonix::read_system_file(path, origin);
    if (!r.system) throw std::runtime_error(r.problem);
    return std::move(*r.system);
}

inline fractonix::BinarySystem shipped(const std::string& name)
{
    return read(shipped_folder() / name, fractonix::SystemOrigin::shipped);
}

} // namespace testing_systems
