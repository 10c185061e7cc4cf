#include "results/finding_line.h"

namespace fractonix {

std::string finding_line(const ReviewFinding& finding)
{
    return (finding.severity == "warning" ? "Warning: " : "Note: ") + finding.text;
}

} // namespace fractonix
