#pragma once

#include "design/design_settings.h"

#include <string>

namespace fractonix {

//! What a reflux study was computed from: the page's settings and the minimum its grid is laid
//! out on. Every place that shows or saves a study names these.
struct StudyInputs {
    DesignSettings settings;
    double Rmin = 0.0;  //!< controlling minimum reflux ratio
    std::string pinch;  //!< what sets it: "feed", "tangent" or "none"
};

//! "# key: value" lines, one per setting the study depends on, under the keys of a settings
//! file, numbers in the shortest text that reads back as the same double; then "# Rmin" and
//! "# pinch"; for settings with a cost basis, the basis as "# cost.key: value" lines. Each line ends in
//! "\n".
std::string study_input_comments(const StudyInputs& inputs);

//! One line for people: "Ethanol-Water System · feed 45 L/h, 0.4 volume fraction, TF 25 °C ·
//! distillate 0.8 mole fraction · bottoms 0.01 mole fraction · page R 1.5".
std::string study_inputs_line(const DesignSettings& settings);

} // namespace fractonix
