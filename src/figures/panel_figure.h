#pragma once

#include <memory>

class QCustomPlot;
class QWidget;

namespace fractonix {

class PanelRowLayout;

//! An empty figure in the figures' style at their size on screen, whose panels (added to
//! `panels`) stay square and side by side at every size a window gives it. Built hidden.
std::unique_ptr<QCustomPlot> new_panel_row_figure(QWidget* parent, PanelRowLayout*& panels);

} // namespace fractonix
