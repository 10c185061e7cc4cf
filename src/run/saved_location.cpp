#include "run/saved_location.h"

#include <vector>

namespace fractonix {

std::string saved_location_text(const std::filesystem::path& save_path)
{
    return "Results saved in " + save_path.string();
}

std::string saving_tooltip(const SaveStatus& status, const std::filesystem::path& save_path)
{
    std::vector<std::string> sentences = status.details;
    // A run that counted reached its folder: at least its workbook block or its images are there.
    if (status.counter_advances) sentences.push_back(saved_location_text(save_path));
    std::string tooltip;
    for (const std::string& sentence : sentences) {
        if (sentence.empty()) continue;
        if (!tooltip.empty()) tooltip += '\n';
        tooltip += sentence;
    }
    return tooltip;
}

} // namespace fractonix
