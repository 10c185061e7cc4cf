#pragma once

#include <QString>

#include <filesystem>

namespace fractonix::ui {

//! Where a window's save dialog starts: `name` in the results folder, where a run's files go,
//! which is made here when no run has made it yet; where it cannot be made, the folder above it.
QString suggested_save_path(const std::filesystem::path& results_folder, const QString& name);

} // namespace fractonix::ui
