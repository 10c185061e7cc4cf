#include "results/vle_curve_csv.h"

#include "numeric/number_text.h"

namespace fractonix {

std::string vle_curve_csv(const VleCurve& curve)
{
    using numeric::format_shortest;
    std::string text = "x,y,T_bubble,T_dew\n";
    for (const VlePoint& p : curve.points)
        text += format_shortest(p.x) + ',' + format_shortest(p.y) + ',' +
                format_shortest(p.T_bubble_C) + ',' + format_shortest(p.T_dew_C) + '\n';
    return text;
}

} // namespace fractonix
