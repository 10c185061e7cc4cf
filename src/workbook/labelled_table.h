#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fractonix {

//! One cell of a result table: a double, a whole number or a text.
using TableCell = std::variant<double, long long, std::string>;

//! A labelled table: column titles, row labels and one cell per row and column.
struct ResultTable {
    std::vector<std::string> column_titles;
    std::vector<std::string> row_labels;
    std::vector<std::vector<TableCell>> cells; //!< cells[row][column]

    std::size_t rows() const { return row_labels.size(); }
    std::size_t columns() const { return column_titles.size(); }
};

//! The seven tables of one run, in the order they are built.
struct ResultTables {
    ResultTable Data;               //!< tray table
    ResultTable setting_data;       //!< "Column Settings"
    ResultTable simulation_data;    //!< "Run Info"
    ResultTable enrich_data;        //!< "Enriching Section"
    ResultTable strip_data;         //!< "Stripping Section"
    ResultTable feed_info_data;     //!< "Feed Information"
    ResultTable column_design_data; //!< "Column Design"
    //! Conditions a run states only where they differ from the usual ones (a column pressure
    //! other than 760 mmHg), as (label, text); written below the tables, before the review, so
    //! that nothing else moves. None, no rows.
    std::vector<std::pair<std::string, std::string>> conditions;
    //! The review's sentences, written under "Review" below the tables; none, no rows.
    std::vector<std::string> review;
    //! Figures asked for beyond the seven tables (a priced run's "Cost"), written below the
    //! review so that the block keeps its layout; no rows, nothing written.
    ResultTable cost_data;
};

} // namespace fractonix
