#pragma once

// The command line reads settings through the reader the desktop uses too.
#include "inputs/settings_json.h"

namespace fractonix::cli {
using fractonix::parse_settings_document;
using fractonix::settings_from_json;
using fractonix::settings_to_json;
} // namespace fractonix::cli
