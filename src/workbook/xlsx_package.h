#pragma once

#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace fractonix {

//! An xlsx package opened with libzip. Reading failures throw WorkbookReadError naming the
//! file and the part.
class XlsxPackage {
public:
    enum class Mode { read_only, editable };
    XlsxPackage(const std::filesystem::path& file, Mode mode);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    struct zip* archive() const { return archive_; }
    const std::filesystem::path& file() const { return file_; }

    bool has_part(const std::string& part) const;
    std::string read_part(const std::string& part) const;

    //! Sheet names in workbook order.
    std::vector<std::string> sheet_names() const;

    //! Where a sheet's cells live: its part and the shared-string part (empty when the
    //! workbook has none).
    struct SheetParts {
        std::string sheet;
        std::string shared_strings;
    };
    SheetParts locate_sheet(std::string_view sheet_name) const;

    //! Puts new contents into an existing part; kept in memory until commit().
    void replace_part(const std::string& part, std::string contents);

    //! Writes the edited package: libzip writes a temporary file beside the original and
    //! renames it over it, so a failure leaves the original as it was. Throws
    //! WorkbookSaveError, with the OS error when there is one.
    void commit();

private:
    std::string workbook_part() const;

    std::filesystem::path file_;
    struct zip* archive_ = nullptr;
    std::list<std::string> pending_; // buffers libzip reads only when committing
};

} // namespace fractonix
