#pragma once

// The inputs of a run as the simulation page offers them, one row per input. The page, the
// settings-file reader, the input coordination and their tests all read this table, so a bound,
// a default or a list of choices is written once.

#include "design/design_settings.h"
#include "numeric/number_text.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fractonix {

//! Inclusive bounds of a number input. Each bound keeps the integer-or-double type the page
//! gives it, so labels and messages write "0-10000000" and "0.5-5".
struct NumberBounds {
    numeric::TypedNumber minimum;
    numeric::TypedNumber maximum;

    bool contains(double value) const
    {
        return value >= minimum.value && value <= maximum.value;
    }
    std::string text() const; //!< "minimum-maximum"
};

//! A bound that follows the menu choices of the settings (the system, a basis).
struct FollowingBound {
    numeric::TypedNumber (*of)(const DesignSettings&);
    std::string (*depends_on)(const DesignSettings&); //!< the choices it followed, for messages
};

//! One end of a number input's range: fixed, or following other settings.
using Bound = std::variant<numeric::TypedNumber, FollowingBound>;

//! A number input. The page starts with the bounds of the default settings and narrows some
//! of them while the user edits (input_coordination.h); a settings file is checked against the
//! bounds that hold whatever order the fields were edited in, which are these.
struct NumberField {
    double DesignSettings::*member;
    bool whole_default;         //!< the default is written as an integer ("45", not "45.0")
    Bound minimum, maximum;
    std::string_view preunit{}; //!< written before the lower bound in the label
    std::string_view unit{};    //!< written after the upper bound in the label
    bool bounds_in_label = true;

    //! DesignSettings' own default, typed as the page writes it.
    numeric::TypedNumber default_value() const;
    NumberBounds bounds(const DesignSettings& settings) const;
    //! What the bounds followed for these settings ("Ethanol-Water System, mole fraction"),
    //! empty when both are fixed.
    std::string depends_on(const DesignSettings& settings) const;
};

//! A text input and the literals it accepts.
struct ChoiceField {
    std::string DesignSettings::*member;
    std::span<const std::string_view> accepted; //!< in the order messages list them

    //! The page's menu: the default first, since a menu starts on its first entry, then the
    //! other literals in their order.
    std::vector<std::string> menu() const;
};

//! A number input that may be left empty, and is by default: reading it gives none, and a
//! text that is not a number empties it again. Its bounds hold only for a value.
struct OptionalNumberField {
    std::optional<double> DesignSettings::*member;
    NumberBounds bounds;
    std::string_view empty_means; //!< what an empty input stands for, for labels and messages
};

//! One input: the key is the settings file's key and the DesignSettings member's name.
struct InputField {
    std::string_view key;
    std::string_view label; //!< as the page shows it; "{}" stands for the system's MVC label
    std::variant<ChoiceField, NumberField, OptionalNumberField> kind;

    const NumberField& number() const { return std::get<NumberField>(kind); }
    const ChoiceField& choice() const { return std::get<ChoiceField>(kind); }
    const OptionalNumberField& optional_number() const { return std::get<OptionalNumberField>(kind); }
};

using InputTable = std::span<const InputField>;

//! All seventeen inputs in the order of DesignSettings.
InputTable input_fields();

//! The row of `key`; throws std::logic_error for a key the table does not have.
const InputField& input_field(std::string_view key, InputTable table = input_fields());

//! The keys joined by ", ", for messages and the usage text.
std::string input_keys(InputTable table = input_fields());

//! The label with the system's component label in place of "{}": "Feed EtOH Comp".
std::string input_title(const InputField& field, std::string_view MVC);

//! Whether `a` and `b` ask for the same design: every input that changes the design is equal;
//! the reporting units may differ.
bool same_design_inputs(const DesignSettings& a, const DesignSettings& b);

} // namespace fractonix
