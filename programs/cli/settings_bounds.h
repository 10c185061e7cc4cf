#pragma once

#include "design/design_settings.h"
#include "numeric/number_text.h"

#include <string>
#include <string_view>

namespace fractonix::cli {

//! Inclusive bounds of a numeric setting as the input page sets them. Each bound keeps the
//! integer-or-double type the page gives it, so messages write "0-10000000" and "0.5-5".
struct NumberBounds {
    numeric::TypedNumber minimum;
    numeric::TypedNumber maximum;
    std::string context; //!< what the bounds depend on, empty when they are fixed

    bool contains(double value) const
    {
        return value >= minimum.value && value <= maximum.value;
    }
    std::string text() const; //!< "minimum-maximum"
};

//! Bounds of the numeric key `field` for these settings: only the distillate's maximum moves,
//! with the system and the distillate basis. `settings` must already hold valid literals.
NumberBounds page_bounds(std::string_view field, const DesignSettings& settings);

} // namespace fractonix::cli
