#pragma once

#include "cli/cli_app.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace fractonix::cli {

//! What one call of the command-line program gave: its exit status and both streams.
struct CliRun {
    int exit_status;
    std::string out, err;
    nlohmann::json output() const { return nlohmann::json::parse(out); }
};

//! Runs the program in-process with `input` as its standard input.
inline CliRun run_capturing(const std::vector<std::string>& args, const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = run_cli(args, {in, out, err});
    return {status, out.str(), err.str()};
}

} // namespace fractonix::cli
