#include "ui/legal_text.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace fractonix::ui {

namespace {

struct Reference {
    const char* address;
};

// The reference list, numbered from 1 in this order; the headings and the library list point
// into it with "[n]".
constexpr Reference references[] = {
    {"https://www.qt.io/"},
    {"https://www.qcustomplot.com/"},
    {"https://github.com/devernay/cminpack"},
    {"https://github.com/jmcnamara/libxlsxwriter"},
    {"https://libzip.org/"},
    {"https://pugixml.org/"},
    {"https://github.com/nlohmann/json"},
    {"https://github.com/google/googletest"},
};

constexpr const char* developers[] = {
    "Lead process engineer: column design method and component data",
    "Numerical methods developer: equilibrium and stage-stepping solvers",
    "Interface developer: desktop program, plots and result files",
};

constexpr const char* advisors[] = {
    "Distillation practice advisor: tray sizing and efficiency correlations",
    "Software quality advisor: testing and releases",
};

constexpr const char* standard_libraries[] = {
    "C++ standard library (GNU libstdc++)",
    "Qt 6: Core, Gui, Widgets, Svg and PrintSupport [1]",
};

constexpr const char* other_libraries[] = {
    "QCustomPlot: \"GNU General Public License, version 3\" [2]",
    "cminpack (MINPACK): \"Minpack Copyright Notice (1999) University of Chicago\", "
    "a BSD-style licence [3]",
    "libxlsxwriter: \"BSD 2-Clause License\" [4]",
    "libzip: \"BSD 3-Clause License\" [5]",
    "pugixml: \"MIT License\" [6]",
    "nlohmann/json: \"MIT License\" [7]",
    "GoogleTest, for the tests only: \"BSD 3-Clause License\" [8]",
};

class LegalWriter {
public:
    explicit LegalWriter(QTextDocument& document) : cursor_(&document) {}

    void text(const QString& text, const QTextCharFormat& format = {}) { cursor_.insertText(text, format); }
    void line(const QString& text, const QTextCharFormat& format = {})
    {
        this->text(text, format);
        end_line();
    }
    void end_line() { cursor_.insertText(QStringLiteral("\n"), QTextCharFormat()); }
    void blank_line() { line(QStringLiteral(" ")); }

    void link(const QString& text, const QString& address)
    {
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorHref(address);
        format.setForeground(QColor(Qt::blue));
        format.setFontUnderline(true);
        this->text(text, format);
    }

private:
    QTextCursor cursor_;
};

QTextCharFormat italic()
{
    QTextCharFormat format;
    format.setFontItalic(true);
    return format;
}

QTextCharFormat lead_in()
{
    QTextCharFormat format;
    format.setForeground(QColor(lead_in_colour));
    return format;
}

QTextCharFormat bold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

void write_statement(LegalWriter& out)
{
    out.text(QStringLiteral("Fractonix Calculation is copyright \u00A9 the Fractonix Calculation "
                            "developers. Its own source code is licensed under the "));
    out.link(QStringLiteral("MIT License"), QStringLiteral("https://opensource.org/license/mit/"));
    out.text(QStringLiteral("; because the program links the QCustomPlot plotting library, the "
                            "program as distributed is covered as a whole by the "));
    out.link(QStringLiteral("GNU General Public License v3"),
             QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html"));
    out.line(QStringLiteral(". It comes without warranty of any kind: check every design it "
                            "produces before relying on it."));
}

void write_credits(LegalWriter& out)
{
    out.line(QStringLiteral("Credits: Fractonix Calculation is made by its developers with the "
                            "help of its advisors."),
             lead_in());
    out.line(QStringLiteral("Developers"), italic());
    for (const char* developer : developers) out.line(QStringLiteral("\u2022 ") + developer);
    out.blank_line();
    out.line(QStringLiteral("Advisors"), italic());
    for (const char* advisor : advisors) out.line(QStringLiteral("\u2022 ") + advisor);
}

void write_library_credits(LegalWriter& out)
{
    out.line(QStringLiteral("Library credits: Fractonix Calculation is built on the following "
                            "libraries."),
             lead_in());
    out.text(QStringLiteral("Note: the licence names and quotations below were gathered from "
                            "each library's own licence file and home page; they are a summary, "
                            "and "));
    out.text(QStringLiteral("ONLY"), bold());
    out.line(QStringLiteral(" the licence texts at the references are binding."));
    out.blank_line();
    out.line(QStringLiteral("Standard libraries used [1]"), italic());
    int number = 1;
    for (const char* library : standard_libraries) {
        out.line(QStringLiteral("%1. %2").arg(number++).arg(QString::fromUtf8(library)));
    }
    out.blank_line();
    out.line(QStringLiteral("Other libraries used"), italic());
    number = 1;
    for (const char* library : other_libraries) {
        out.line(QStringLiteral("%1. %2").arg(number++).arg(QString::fromUtf8(library)));
    }
    out.blank_line();
    number = 1;
    for (const auto& reference : references) {
        out.text(QStringLiteral("[%1] ").arg(number++));
        const QString address = QString::fromUtf8(reference.address);
        out.link(address, address);
        if (number <= static_cast<int>(std::size(references))) out.end_line();
    }
}

} // namespace

void fill_legal_text(QTextDocument& document)
{
    document.clear();
    LegalWriter out(document);
    write_statement(out);
    out.blank_line();
    write_credits(out);
    out.blank_line();
    write_library_credits(out);
}

} // namespace fractonix::ui
