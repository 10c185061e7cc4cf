#pragma once

#include "design/cost_basis.h"

#include <QDialog>

#include <map>
#include <string>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace fractonix::ui {

//! Studies → Cost Basis…: every number of the cost basis and its steam levels, editable. OK is
//! offered only while the basis can be used; the red line under the fields says what is wrong
//! otherwise. "Restore Defaults" puts the published basis back into the fields.
class CostBasisDialog : public QDialog {
    Q_OBJECT
public:
    CostBasisDialog(QWidget* parent, const CostBasis& basis);

    //! The basis the fields hold now.
    CostBasis basis() const;
    //! Puts a basis into the fields.
    void show_basis(const CostBasis& basis);

    //! The field of a key of `cost_basis_numbers` ("payback_years").
    QDoubleSpinBox* number_field(const std::string& key) const;
    //! Steam levels, one a row: name, T [K], price [$/GJ].
    QTableWidget* steam_table() const { return steam_; }
    QPushButton* ok_button() const { return ok_; }
    QPushButton* add_steam_button() const { return add_steam_; }
    QPushButton* remove_steam_button() const { return remove_steam_; }
    QPushButton* defaults_button() const { return defaults_; }
    QString error_text() const;

private:
    void check();
    void add_steam_row(const SteamLevel& level);

    std::map<std::string, QDoubleSpinBox*, std::less<>> numbers_;
    QTableWidget* steam_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* add_steam_ = nullptr;
    QPushButton* remove_steam_ = nullptr;
    QPushButton* defaults_ = nullptr;
};

} // namespace fractonix::ui
