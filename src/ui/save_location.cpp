#include "ui/save_location.h"

#include <system_error>

namespace fractonix::ui {

QString suggested_save_path(const std::filesystem::path& results_folder, const QString& name)
{
    std::error_code error;
    std::filesystem::create_directories(results_folder, error);
    const std::filesystem::path folder = std::filesystem::is_directory(results_folder, error)
                                             ? results_folder
                                             : results_folder.parent_path();
    return QString::fromStdString((folder / name.toStdString()).string());
}

} // namespace fractonix::ui
