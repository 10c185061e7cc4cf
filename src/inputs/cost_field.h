#pragma once

#include "inputs/input_fields.h"

namespace fractonix {

//! The `cost` input: the cost basis as a record of its numbers and its steam levels
//! ([{"name", "T", "price"}, …]). Present exactly when the settings ask for a cost.
RecordField cost_record_field();

} // namespace fractonix
