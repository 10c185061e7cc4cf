#pragma once

#include "figures/figure_png.h"
#include "run/saving_status.h"
#include "workbook/labelled_table.h"

#include <filesystem>
#include <string>

class QCustomPlot;

namespace fractonix {

//! The saving step of run k = runcounter + 1: creates the result folder if missing, saves
//! figure 1 and then figure 2 as PNG (stopping at the first failure), writes run k's block
//! into the workbook whatever happened to the images, and returns the status to show and
//! whether the run counts (the caller then disables the name field and advances the counter).
//! A folder that cannot be created saves nothing and the run does not count.
//! The images are drawn at `dpi`; the program's runs use 300.
SaveStatus save_run_results(QCustomPlot& figure1, QCustomPlot& figure2, const ResultTables& tables,
                            int k, double time_int_s, const std::filesystem::path& save_path,
                            const std::string& result_name, int dpi = png_dpi);

} // namespace fractonix
