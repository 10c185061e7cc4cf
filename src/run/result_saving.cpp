/*
 * Carries out the saving step of a run: folder first, then the two images, then the workbook, with
 * the outcomes gathered into one SaveStatus. A failed folder ends the step early, while a failed
 * image does not keep the workbook from being written. The status also lists which files were
 * saved and which were not.
 */
#include "run/result_saving.h"

#include "figures/figure_png.h"
#include "run/result_folder.h"
#include "workbook/workbook_saving.h"

namespace fractonix {

namespace {

ImageOutcome save_images(QCustomPlot& figure1, QCustomPlot& figure2, const ResultFiles& files,
                         int dpi)
{
    ImageOutcome out;
    for (const PngResult& png :
         save_figure_pngs(figure1, figure2, files.figure1, files.figure2, dpi)) {
        if (!png.saved) {
            out.failed = true;
            out.os_error = png.os_error;
            out.detail = png.detail;
            out.cause = png.cause;
            break;
        }
        ++out.saved;
    }
    return out;
}

} // namespace

SaveStatus save_run_results(QCustomPlot& figure1, QCustomPlot& figure2, const ResultTables& tables,
                            int k, double time_int_s, const std::filesystem::path& save_path,
                            const std::string& result_name, int dpi)
{
    const ResultFiles files = result_files(save_path, result_name, k);
    if (const auto error = create_result_folder(save_path)) {
        SaveStatus status = folder_failure_status(k, error, result_folder_obstacle(save_path));
        status.not_saved_files = {files.figure1, files.figure2, files.workbook};
        return status;
    }
    const ImageOutcome images = save_images(figure1, figure2, files, dpi);
    // k - 1 is the number of runs counted before this one.
    const WorkbookOutcome workbook = save_run_workbook(files.workbook, tables, k - 1);
    SaveStatus status = saving_status(k, time_int_s, images, workbook);
    const std::filesystem::path* images_in_order[] = {&files.figure1, &files.figure2};
    // Images are saved in order, so the count is enough to sort them: with saved = 1, figure1 was
    // written and figure2 was not.
    for (int i = 0; i < 2; ++i)
        (i < images.saved ? status.saved_files : status.not_saved_files).push_back(*images_in_order[i]);
    (workbook.numbers_saved() ? status.saved_files : status.not_saved_files).push_back(files.workbook);
    return status;
}

} // namespace fractonix
