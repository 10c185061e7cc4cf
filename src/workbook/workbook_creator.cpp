#include "workbook/workbook_creator.h"

#include "workbook/stderr_capture.h"
#include "workbook/workbook_errors.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <clocale>
#include <locale.h>
#include <string>

namespace fractonix {

namespace {

// libxlsxwriter prints the doubles of its parts (page margins, row heights) with printf, which
// follows the numeric locale; a desktop program runs in the user's locale, where the decimal
// separator may be a comma that no spreadsheet program accepts. Switch this thread to "C".
class CNumericLocale {
public:
    CNumericLocale() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr)))
    {
        if (c_) previous_ = uselocale(c_);
    }
    ~CNumericLocale()
    {
        if (!c_) return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_ = nullptr;
};

bool is_file_system_error(lxw_error error)
{
    return error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
           error == LXW_ERROR_READING_TMPFILE || error == LXW_ERROR_ZIP_FILE_OPERATION ||
           error == LXW_ERROR_ZIP_CLOSE || error == LXW_ERROR_ZIP_FILE_ADD;
}

lxw_error set_widths(lxw_worksheet* worksheet, const std::vector<ColumnWidth>& widths)
{
    for (const ColumnWidth& width : widths) {
        const auto col = static_cast<lxw_col_t>(width.col);
        if (const lxw_error error = worksheet_set_column(worksheet, col, col, width.chars, nullptr))
            return error;
    }
    return LXW_NO_ERROR;
}

} // namespace

void create_empty_workbook(const std::filesystem::path& file, std::string_view sheet_name,
                           const std::vector<ColumnWidth>& widths)
{
    const CNumericLocale c_locale;
    // The library prints its own "[ERROR]" lines, naming our temporary file; the exception
    // below is the one report, naming the workbook.
    StderrCapture library_lines;
    const std::string sheet(sheet_name);
    lxw_workbook* workbook = workbook_new(file.c_str());
    lxw_worksheet* worksheet = workbook ? workbook_add_worksheet(workbook, sheet.c_str()) : nullptr;
    if (!worksheet) {
        if (workbook) lxw_workbook_free(workbook);
        throw WorkbookSaveError("cannot start workbook " + file.string() + ": out of memory", {});
    }
    if (const lxw_error error = set_widths(worksheet, widths)) {
        lxw_workbook_free(workbook);
        throw WorkbookWriteError("cannot set the column widths of " + file.string() + ": " +
                                 lxw_strerror(error));
    }
    errno = 0;
    const lxw_error error = workbook_close(workbook); // frees the workbook in every case
    const int os_errno = errno;
    if (error == LXW_NO_ERROR) return;
    std::error_code os_error;
    if (is_file_system_error(error))
        os_error = std::error_code(os_errno ? os_errno : EIO, std::generic_category());
    throw WorkbookSaveError("cannot write workbook " + file.string() + ": " + lxw_strerror(error) +
                                (os_error ? " (" + os_error.message() + ")" : ""),
                            os_error);
}

} // namespace fractonix
