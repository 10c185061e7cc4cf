#include "cli/cli_app.h"

#include "cli/cli_errors.h"
#include "cli/settings_fields.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <ostream>

namespace fractonix::cli {

namespace {

constexpr std::string_view program_name = "fractonix-cli";

const Subcommand* find_subcommand(std::string_view name)
{
    const auto all = subcommands();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const Subcommand& c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

int usage_failure(const CommandIO& io, std::string_view prefix, const std::string& message)
{
    if (!message.empty()) io.err << prefix << ": " << message << '\n';
    io.err << usage_text();
    return exit_bad_input;
}

// Words of `text` on lines of at most 80 characters, each line starting with `indent`.
std::string wrapped(const std::string& indent, const std::string& text)
{
    constexpr std::size_t width = 80;
    std::string out, line = indent;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + word;
        start = end + 1;
    }
    return out + line + "\n";
}

} // namespace

std::string usage_text()
{
    std::string text = fmt::format("Usage: {} COMMAND [ARGUMENTS]\n\n", program_name);
    text += "Preliminary design of a binary distillation column, without a display.\n"
            "FILE, or standard input when FILE is absent or \"-\", holds one JSON object of\n"
            "design settings; a key left out takes the input page's default.\n\nCommands:\n";
    for (const Subcommand& c : subcommands())
        text += fmt::format("  {:<15} {}\n", fmt::format("{} {}", c.name, c.operands), c.summary);
    text += "\nSettings keys:\n" + wrapped("  ", settings_field_names());
    text += "\nExit status: 0 valid design, 1 invalid design (the result is still printed),\n"
            "2 bad command line or settings (one line on standard error says why).\n";
    return text;
}

int run_cli(std::span<const std::string> args, const CommandIO& io)
{
    if (args.empty()) return usage_failure(io, program_name, "no command given");
    if (args.front() == "--help" || args.front() == "-h" || args.front() == "help")
        return usage_failure(io, program_name, "");
    const Subcommand* command = find_subcommand(args.front());
    if (!command)
        return usage_failure(io, program_name, "unknown command \"" + args.front() + "\"");

    const std::string prefix = fmt::format("{} {}", program_name, command->name);
    try {
        return command->run(args.subspan(1), io);
    } catch (const UsageError& e) {
        return usage_failure(io, prefix, e.what());
    } catch (const InputError& e) {
        io.err << prefix << ": " << e.what() << '\n';
    } catch (const std::exception& e) {
        io.err << prefix << ": calculation failed: " << e.what() << '\n';
    }
    return exit_bad_input;
}

} // namespace fractonix::cli
