#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace fractonix::cli {

//! The three streams a subcommand talks through; the program passes the process's own,
//! tests pass string streams.
struct CommandIO {
    std::istream& in;
    std::ostream& out; //!< results only, so it stays machine-readable
    std::ostream& err; //!< error messages
    //! Where the calculation's own diagnostic lines go (the efficiency of every stage in every
    //! evaluation, "xB_check: ", "Time: ", the printed tables): standard error with --verbose;
    //! null drops them.
    std::ostream* verbose = nullptr;
    //! Where the systems that ship with the program are (beside it, or installed); empty for
    //! none. The user's folder and `--systems DIR` are read in addition.
    std::filesystem::path shipped_systems = {};

    //! `*verbose`, or a stream that drops everything (one per thread, so that designs run in
    //! parallel never share one).
    std::ostream& diagnostics() const;
};

//! Runs one subcommand with the arguments after its name; returns the exit status. Throws
//! UsageError for a bad command line and InputError for bad settings.
using SubcommandHandler = int (*)(std::span<const std::string> args, const CommandIO& io);

struct OptionHelp;

struct Subcommand {
    std::string_view name;
    std::string_view operands; //!< as shown in the usage text, e.g. "[FILE]", when it has no options
    std::string_view summary;  //!< one line for the usage text
    SubcommandHandler run;
    //! The usage line and option lines made from the command's own option table, if it has one.
    const OptionHelp& (*options)() = nullptr;
};

//! Every subcommand in the order the usage text lists them.
std::span<const Subcommand> subcommands();

//! What follows the command's name in the usage text: "[--from R] ... [FILE]".
std::string_view synopsis(const Subcommand& command);

//! The command's own options for --help, one per line: "--name NAME\tresult name ...".
std::string_view option_lines(const Subcommand& command);

} // namespace fractonix::cli
