#include "cli/command_input.h"

#include "cli/cli_errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>

namespace fractonix::cli {

namespace {

std::string read_all(std::istream& in)
{
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string read_text_file(const std::string& path)
{
    const std::string subject = "FILE \"" + path + "\"";
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw SettingsError(subject, "is a folder; expected a JSON file of design settings");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SettingsError(subject, std::string("cannot be opened: ") + std::strerror(errno));
    std::string text = read_all(file);
    if (file.bad()) throw SettingsError(subject, "cannot be read");
    return text;
}

std::string read_settings_operand(std::span<const std::string> args, std::istream& standard_input)
{
    for (const std::string& arg : args) {
        if (arg.size() > 1 && arg.front() == '-')
            throw UsageError("unknown option \"" + arg + "\"");
    }
    if (args.size() > 1)
        throw UsageError("expected at most one FILE, got " + std::to_string(args.size()));
    if (args.empty() || args.front() == "-") return read_all(standard_input);
    return read_text_file(args.front());
}

} // namespace fractonix::cli
