#include "run/saving_status.h"

#include "numeric/number_text.h"

namespace fractonix {

namespace {

std::string with_run(const char* before, int k, const char* after)
{
    return before + numeric::format_integer(k) + after;
}

SaveStatus failure(std::string text)
{
    SaveStatus status;
    status.text = std::move(text);
    return status;
}

SaveStatus workbook_failure(int k, const WorkbookOutcome& workbook)
{
    switch (workbook.result) {
    case WorkbookResult::save_failed:
        if (workbook.os_error)
            return failure(with_run("Permission Denied, Numerical Result for Run ", k,
                                    " Not Saved!\nPlease Close the Excel File Before Running!"));
        return failure(with_run("Saving Failed, Numerical Result for Run ", k,
                                " Not Saved!\nThe Excel File Was Left Unchanged!"));
    case WorkbookResult::unreadable:
        return failure(with_run("Excel File Unreadable, Numerical Result for Run ", k,
                                " Not Saved!\nPlease Restore or Remove the Excel File!"));
    case WorkbookResult::writing_failed:
        return failure(with_run("Writing Failed, Numerical Result for Run ", k,
                                " Not Saved!\nThe Excel File Was Left Unchanged!"));
    case WorkbookResult::saved: break;
    }
    return {};
}

} // namespace

std::string run_status_text(int k, double time_int_s)
{
    return "Run #" + numeric::format_integer(k) + "  Runtime: " + numeric::format_fixed(time_int_s, 3) +
           "s";
}

SaveStatus saving_status(int k, double time_int_s, const ImageOutcome& images,
                         const WorkbookOutcome& workbook)
{
    SaveStatus status;
    if (!workbook.numbers_saved()) {
        status = workbook_failure(k, workbook);
    } else if (images.failed) {
        status = failure(images.os_error
                             ? with_run("Permission Denied, Graphical Result for Run ", k, " Not Saved! ")
                             : with_run("Drawing Failed, Graphical Result for Run ", k, " Not Saved! "));
    } else {
        status.text = run_status_text(k, time_int_s);
        status.all_saved = true;
    }
    status.counter_advances = run_keeps_its_number(images, workbook);
    if (images.failed) status.details.push_back(images.detail);
    if (!workbook.numbers_saved()) status.details.push_back(workbook.detail);
    if (workbook.numbers_saved() && workbook.missing)
        status.details.push_back(workbook_started_again_note());
    return status;
}

bool run_keeps_its_number(const ImageOutcome& images, const WorkbookOutcome& workbook)
{
    const bool numbers_counted =
        workbook.numbers_saved() || workbook.result == WorkbookResult::save_failed;
    return numbers_counted || images.saved > 0;
}

std::string workbook_started_again_note()
{
    return "the workbook was missing; a new one was started with this run";
}

SaveStatus folder_failure_status(int k, std::error_code error)
{
    SaveStatus status = failure(with_run("Folder Not Created, Results for Run ", k,
                                         " Not Saved!\nPlease Check the Results Folder!"));
    status.details.push_back("cannot create the result folder: " + error.message());
    return status;
}

} // namespace fractonix
