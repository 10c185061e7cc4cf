#include "cli/cli_app.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return fractonix::cli::run_cli(args, {std::cin, std::cout, std::cerr});
    } catch (const std::exception& e) {
        // Only reachable when even the error path fails (for instance out of memory).
        std::cerr << "fractonix-cli: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "fractonix-cli: unexpected failure\n";
    }
    return fractonix::cli::exit_bad_input;
}
