/*
 * Opens an xlsx file as a zip archive, finds its parts by following relationships, and swaps
 * changed parts in. The path to a sheet runs from the package relationships to the workbook part,
 * from the sheet's name there to a relationship id, and from that id through the workbook's own
 * relationships to a part name. replace_part only stages new contents; the file changes when
 * commit closes the archive, and a package destroyed without a successful commit discards what was
 * staged. Failures while opening and reading throw WorkbookReadError, those while staging
 * WorkbookWriteError, and those while committing WorkbookSaveError.
 */
#include "workbook/xlsx_package.h"

#include "workbook/workbook_errors.h"
#include "workbook/xlsx_xml.h"

#include <zip.h>

namespace fractonix {

using xlsx_xml::child_named;
using xlsx_xml::local_name;

namespace {

// The relationship id attribute carries whatever prefix the document bound to the
// relationships namespace ("r:id" by convention).
std::string_view relationship_id(const pugi::xml_node& sheet)
{
    // The colon in the suffix keeps "sheetId" from matching. The result is a view into the XML
    // document, so that document must outlive it.
    for (auto attribute : sheet.attributes()) {
        const std::string_view name = attribute.name();
        if (name.size() > 3 && name.substr(name.size() - 3) == ":id") return attribute.value();
    }
    return {};
}

std::string folder_of_part(const std::string& part)
{
    // The slash stays on the folder, so callers can append a name directly: "xl/workbook.xml"
    // gives "xl/", and a part at the root gives an empty string.
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target is relative to the source part's folder unless it starts with "/".
std::string resolve_target(const std::string& source_part, std::string_view target)
{
    // Zip entry names have no leading slash, so an absolute target just loses its own. From
    // "xl/worksheets/sheet1.xml", the target "../media/a.png" joins to
    // "xl/worksheets/../media/a.png" and comes out as "xl/media/a.png".
    std::string joined = !target.empty() && target.front() == '/'
                             ? std::string(target.substr(1))
                             : folder_of_part(source_part) + std::string(target);
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        // For the last segment find returns npos, which min turns into the end of the text; start
        // then moves past the size and the loop ends.
        const auto end = std::min(joined.find('/', start), joined.size());
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            // A ".." at the root has nothing to remove and is ignored.
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

std::string rels_part_of(const std::string& part)
{
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels".
    const auto folder = folder_of_part(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

} // namespace

XlsxPackage::XlsxPackage(const std::filesystem::path& file, Mode mode) : file_(file)
{
    int error = 0;
    // Without ZIP_CREATE a missing file is an error in both modes, not the start of a new archive.
    const int flags = mode == Mode::read_only ? ZIP_RDONLY : 0;
    archive_ = zip_open(file.c_str(), flags, &error);
    if (!archive_) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw WorkbookReadError("cannot open workbook " + file.string() + ": " + why);
    }
}

XlsxPackage::~XlsxPackage()
{
    // zip_discard drops staged changes and leaves the file alone. After a successful commit the
    // handle is null and there is nothing to release.
    if (archive_) zip_discard(archive_);
}

bool XlsxPackage::has_part(const std::string& part) const
{
    return zip_name_locate(archive_, part.c_str(), 0) >= 0;
}

std::string XlsxPackage::read_part(const std::string& part) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The buffer below is sized from the entry's uncompressed size, so an entry whose size is not
    // known is refused like a missing one.
    if (zip_stat(archive_, part.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw WorkbookReadError("workbook " + file_.string() + " has no part " + part);
    zip_file_t* f = zip_fopen(archive_, part.c_str(), 0);
    if (!f) throw WorkbookReadError("cannot read part " + part + " of " + file_.string());
    std::string data(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t got = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    // A short read counts as damage as well, so callers never get a part padded with zero bytes.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size)
        throw WorkbookReadError("part " + part + " of " + file_.string() + " is damaged");
    return data;
}

std::string XlsxPackage::workbook_part() const
{
    pugi::xml_document rels;
    const std::string text = read_part("_rels/.rels");
    if (!xlsx_xml::load_part(rels, text))
        throw WorkbookReadError("package relationships of " + file_.string() + " are damaged");
    for (auto rel : child_named(rels, "Relationships").children()) {
        const std::string_view type = rel.attribute("Type").value();
        // Only the end of the type is compared, because the strict and transitional forms of the
        // format use different namespaces before it. Targets in the package relationships are
        // relative to the root, hence the empty source part.
        if (type.size() >= 15 && type.substr(type.size() - 15) == "/officeDocument")
            return resolve_target("", rel.attribute("Target").value());
    }
    throw WorkbookReadError(file_.string() + " is not a workbook (no office document)");
}

std::vector<std::string> XlsxPackage::sheet_names() const
{
    pugi::xml_document workbook;
    const std::string text = read_part(workbook_part());
    if (!xlsx_xml::load_part(workbook, text))
        throw WorkbookReadError("workbook part of " + file_.string() + " is damaged");
    std::vector<std::string> names;
    for (auto sheet : child_named(child_named(workbook, "workbook"), "sheets").children())
        if (local_name(sheet) == "sheet") names.emplace_back(sheet.attribute("name").value());
    return names;
}

XlsxPackage::SheetParts XlsxPackage::locate_sheet(std::string_view sheet_name) const
{
    const std::string workbook_name = workbook_part();
    pugi::xml_document workbook, rels;
    const std::string workbook_text = read_part(workbook_name);
    const std::string rels_text = read_part(rels_part_of(workbook_name));
    if (!xlsx_xml::load_part(workbook, workbook_text) || !xlsx_xml::load_part(rels, rels_text))
        throw WorkbookReadError("workbook part of " + file_.string() + " is damaged");

    // rid is a view into the workbook document, which has to stay alive until the relationships
    // below have been compared with it.
    std::string_view rid;
    for (auto sheet : child_named(child_named(workbook, "workbook"), "sheets").children())
        if (local_name(sheet) == "sheet" && sheet.attribute("name").value() == sheet_name)
            rid = relationship_id(sheet);
    if (rid.empty())
        throw WorkbookReadError("workbook " + file_.string() + " has no sheet \"" +
                                std::string(sheet_name) + "\"");

    SheetParts parts;
    for (auto rel : child_named(rels, "Relationships").children()) {
        const std::string_view type = rel.attribute("Type").value();
        const std::string target = resolve_target(workbook_name, rel.attribute("Target").value());
        if (rel.attribute("Id").value() == rid) parts.sheet = target;
        // Shared strings are found by type, as no sheet refers to them by id. When there is no
        // such relationship the name stays empty, which the caller has to expect.
        if (type.size() >= 14 && type.substr(type.size() - 14) == "/sharedStrings")
            parts.shared_strings = target;
    }
    if (parts.sheet.empty() || !has_part(parts.sheet))
        throw WorkbookReadError("sheet \"" + std::string(sheet_name) + "\" of " + file_.string() +
                                " has no cell part");
    return parts;
}

void XlsxPackage::replace_part(const std::string& part, std::string contents)
{
    const zip_int64_t index = zip_name_locate(archive_, part.c_str(), 0);
    // Only parts already in the archive can be replaced; this never adds one.
    if (index < 0) throw WorkbookWriteError("workbook " + file_.string() + " has no part " + part);
    // The last argument of zip_source_buffer, 0, leaves the buffer's ownership here, and libzip
    // reads it only in zip_close. The contents are therefore kept in pending_ until commit has
    // succeeded.
    const std::string& kept = pending_.emplace_back(std::move(contents));
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (!source || zip_file_replace(archive_, static_cast<zip_uint64_t>(index), source, 0) != 0) {
        // A successful zip_file_replace hands the source over to the archive, so it is freed here
        // only when that call did not take it.
        if (source) zip_source_free(source);
        throw WorkbookWriteError("cannot replace part " + part + " of " + file_.string() + ": " +
                                 zip_strerror(archive_));
    }
}

void XlsxPackage::commit()
{
    if (zip_close(archive_) == 0) {
        // zip_close has freed the archive, so the destructor must not discard it again. After a
        // failure the archive is still open: the handle stays set and the destructor releases it.
        archive_ = nullptr;
        pending_.clear();
        return;
    }
    zip_error_t* error = zip_get_error(archive_);
    std::error_code os_error;
    // The system code is an errno value only for errors of type ZIP_ET_SYS. For other errors
    // os_error stays empty, which tells the caller that the operating system was not the one to
    // refuse.
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        os_error = std::error_code(zip_error_code_system(error), std::generic_category());
    throw WorkbookSaveError("cannot save workbook " + file_.string() + ": " +
                                zip_error_strerror(error),
                            os_error);
}

} // namespace fractonix
