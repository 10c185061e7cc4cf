#pragma once

#include <QPixmap>
#include <QWidget>

namespace fractonix::ui {

class MainApp;

//! The input page: for now the column picture on a white page; the inputs come next.
class SimulationPage : public QWidget {
    Q_OBJECT
public:
    SimulationPage(QWidget* parent, MainApp* main_window);

    //! The loaded column picture; null when the file could not be read.
    const QPixmap& column_picture() const { return column_picture_; }

private:
    QPixmap column_picture_;
};

} // namespace fractonix::ui
