#include "design/tray_efficiency.h"

#include "numeric/number_text.h"

#include <cmath>

namespace fractonix {

bool Eo_user_accepted(const std::optional<double>& Eo_user)
{
    return !Eo_user || (std::isfinite(*Eo_user) && *Eo_user >= Eo_user_min && *Eo_user <= Eo_user_max);
}

std::string Eo_user_range_text()
{
    return numeric::format_shortest(Eo_user_min) + "-" +
           numeric::format_integer(static_cast<int>(Eo_user_max));
}

} // namespace fractonix
