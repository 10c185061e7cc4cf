#pragma once

#include "results/vle_curve.h"

#include <QString>

#include <memory>

class QCustomPlot;
class QWidget;

namespace fractonix {

//! What the azeotrope's marks say: "Azeotrope x = 0.894, 78.15 °C".
QString azeotrope_label(const Azeotrope& azeotrope);

//! One system's equilibrium at one pressure in the result figures' style, side by side: the
//! x-y diagram with its diagonal, and the T-x-y diagram with its bubble and dew curves. An
//! azeotrope is marked in both, labelled with its x and T. `mvc` labels the axes ("EtOH").
//! Built hidden at the result figures' size; needs a QApplication.
std::unique_ptr<QCustomPlot> build_equilibrium_figure(const VleCurve& curve, const QString& system,
                                                      const QString& mvc,
                                                      QWidget* parent = nullptr);

} // namespace fractonix
