/*
 * Turns the outcomes of saving the images and the workbook into the status sentence, the details
 * and the decision whether the run counts. The headline names one failure, the workbook's before
 * the images', while the details carry the causes of both. Headlines are fixed sentences picked by
 * error code; where they would not tell the system's reason, failure_detail puts it first.
 */
#include "run/saving_status.h"

#include "numeric/number_text.h"

#include <cerrno>

namespace fractonix {

namespace {

std::string with_run(const char* before, int k, const std::string& after)
{
    return before + numeric::format_integer(k) + after;
}

// Both flags keep their default false, so a failure does not count as a run unless the caller sets
// counter_advances afterwards, as saving_status does.
SaveStatus failure(std::string text)
{
    SaveStatus status;
    status.text = std::move(text);
    return status;
}

bool is_disk_full(std::error_code cause)
{
    // A used-up quota is compared by its raw number because std::errc has no name for it.
    return cause == std::errc::no_space_on_device || cause.value() == EDQUOT;
}

// Causes that the "Permission Denied" and "Please Close the Excel File" headlines describe
// truly: access refused, a read-only file system, a file held busy by another program.
bool headline_fits(std::error_code cause)
{
    // The numbers below are errno values; in another category the same number could mean something
    // else.
    if (cause.category() != std::generic_category() && cause.category() != std::system_category())
        return false;
    switch (cause.value()) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY: return true;
    default: return false;
    }
}

// The headline of a workbook the system refused to save, after its reason: "Permission Denied"
// only where access was refused, since that headline sends the user looking for the program
// that holds the file open.
SaveStatus workbook_refused(int k, const WorkbookOutcome& workbook)
{
    const std::error_code cause = workbook.os_error;
    if (is_disk_full(cause))
        return failure(with_run("Disk Full, Numerical Result for Run ", k,
                                " Not Saved!\nPlease Free Disk Space Before Running!"));
    // EISDIR is not among the codes of headline_fits, so without this case the user would get the
    // general headline and not learn which folder to remove.
    if (cause == std::errc::is_a_directory)
        return failure(with_run("Folder in the Way, Numerical Result for Run ", k,
                                " Not Saved!\nPlease Remove the Folder " +
                                    workbook.file.filename().string() + "!"));
    if (headline_fits(cause))
        return failure(with_run("Permission Denied, Numerical Result for Run ", k,
                                " Not Saved!\nPlease Close the Excel File Before Running!"));
    return failure(with_run("Saving Failed, Numerical Result for Run ", k,
                            " Not Saved!\nThe Excel File Was Left Unchanged!"));
}

SaveStatus workbook_failure(int k, const WorkbookOutcome& workbook)
{
    switch (workbook.result) {
    case WorkbookResult::save_failed:
        // A zero error code tests false: a save that failed without a system reason takes the
        // general headline.
        if (workbook.os_error) return workbook_refused(k, workbook);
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

std::string images_failure_text(int k, const ImageOutcome& images)
{
    if (!images.os_error) return with_run("Drawing Failed, Graphical Result for Run ", k, " Not Saved! ");
    if (is_disk_full(images.cause))
        return with_run("Disk Full, Graphical Result for Run ", k, " Not Saved! ");
    // Other system refusals share this headline, even an I/O error; failure_detail then leads with
    // the real reason.
    return with_run("Permission Denied, Graphical Result for Run ", k, " Not Saved! ");
}

} // namespace

std::string failure_detail(const std::string& detail, std::error_code cause)
{
    if (!cause || headline_fits(cause)) return detail;
    const std::string reason = cause.message();
    const std::string suffix = ": " + reason;
    // Cuts the reason off the end before it goes to the front, so it is not told twice: "cannot
    // write F1.png: No space left on device" becomes "No space left on device: cannot write
    // F1.png".
    const std::string what = detail.ends_with(suffix)
                                 ? detail.substr(0, detail.size() - suffix.size())
                                 : detail;
    return reason + ": " + what;
}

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
        status = failure(images_failure_text(k, images));
    } else {
        status.text = run_status_text(k, time_int_s);
        status.all_saved = true;
    }
    // Set after the branches, since the failure branches replace the whole status and would reset
    // it.
    status.counter_advances = run_keeps_its_number(images, workbook);
    if (images.failed) status.details.push_back(failure_detail(images.detail, images.cause));
    if (!workbook.numbers_saved())
        status.details.push_back(failure_detail(workbook.detail, workbook.os_error));
    // This note can accompany a full success; take_saving then reports the run as saved with a
    // note.
    if (workbook.numbers_saved() && workbook.missing)
        status.details.push_back(workbook_started_again_note());
    return status;
}

bool run_keeps_its_number(const ImageOutcome& images, const WorkbookOutcome& workbook)
{
    // An unreadable workbook or failed writing does not count by itself: with no image saved the
    // next run takes the same number, with one image saved the number is kept.
    const bool numbers_counted =
        workbook.numbers_saved() || workbook.result == WorkbookResult::save_failed;
    return numbers_counted || images.saved > 0;
}

std::string workbook_started_again_note()
{
    return "the workbook was missing; a new one was started with this run";
}

SaveStatus folder_failure_status(int k, std::error_code error, const std::string& obstacle)
{
    SaveStatus status = failure(with_run("Folder Not Created, Results for Run ", k,
                                         " Not Saved!\nPlease Check the Results Folder!"));
    // An obstacle replaces the system's message; counter_advances stays false, so the number is
    // free for the next run.
    status.details.push_back("cannot create the result folder: " +
                             (obstacle.empty() ? error.message() : obstacle + " stands in its place"));
    return status;
}

} // namespace fractonix
