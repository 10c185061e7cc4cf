#include "run/saved_location.h"

#include <vector>

namespace fractonix {

namespace {

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

// An image by its file name; the workbook holds every run, so this run's part is its block.
std::string part_name(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    return file.extension() == ".xlsx" ? "its block in " + name : name;
}

} // namespace

std::string saved_location_text(const std::filesystem::path& save_path)
{
    return "Results saved in " + save_path.string();
}

std::string saving_outcome_text(const SaveStatus& status, const std::filesystem::path& save_path)
{
    if (status.all_saved) return saved_location_text(save_path);
    std::vector<std::string> saved, not_saved;
    for (const auto& file : status.saved_files) saved.push_back(part_name(file));
    for (const auto& file : status.not_saved_files) not_saved.push_back(part_name(file));
    if (saved.empty())
        return "Nothing saved in " + save_path.string() + ": " + listed(not_saved) + " not saved";
    return "Partly saved in " + save_path.string() + ": " + listed(saved) + " saved; " +
           listed(not_saved) + " not saved";
}

std::string saving_tooltip(const SaveStatus& status, const std::filesystem::path& save_path)
{
    std::vector<std::string> sentences = status.details;
    sentences.push_back(saving_outcome_text(status, save_path));
    std::string tooltip;
    for (const std::string& sentence : sentences) {
        if (sentence.empty()) continue;
        if (!tooltip.empty()) tooltip += '\n';
        tooltip += sentence;
    }
    return tooltip;
}

} // namespace fractonix
