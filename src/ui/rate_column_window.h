#pragma once

#include "design/design_result.h"
#include "design/design_settings.h"
#include "results/column_rating_report.h"
#include "results/figure_data.h"
#include "ui/background_job.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

class QCustomPlot;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;

namespace fractonix::ui {

class StaleBanner;
class WindowStatus;

//! What the window rates and where its first column comes from; tests replace them.
struct RateWindowSeams {
    //! The latest design on the page, if a run made one; else the window designs the page's
    //! settings itself to fill its fields.
    std::function<std::optional<DesignResult>()> last_design;
    //! Rates a column, or searches its best feed stage; must honour the control's cancel flag.
    RatingFunction rate;
};

//! `rate_request`, and no last design.
RateWindowSeams desktop_rate_seams();

//! "Rate a Column": what an existing column (stages, feed stage, distillate flow) makes at the
//! page's reflux ratio. Its fields start from the last design on the page: its Na, the stage
//! where its profile crosses the feed, and its D. Work runs on a worker thread; the window names
//! the inputs it rated and says when the page's design inputs have changed since.
class RateColumnWindow : public QWidget {
    Q_OBJECT
public:
    RateColumnWindow(QWidget* main_window, const std::filesystem::path& icon_path,
                     std::function<DesignSettings()> read_page,
                     RateWindowSeams seams = desktop_rate_seams());
    ~RateColumnWindow() override;

    //! Reads the page again, fills the fields from its last design and rates.
    void update_from_page();
    //! Rates the column in the fields.
    void rate();
    //! Rates every feed stage and shows the best.
    void find_best_feed();

    QSpinBox* stages() const { return stages_; }
    QSpinBox* feed_stage() const { return feed_stage_; }
    QDoubleSpinBox* distillate_kmol_h() const { return distillate_; }
    QTableWidget* result_table() const { return table_; }
    //! Each feed stage's distillate and bottoms after a best-feed search, the best row marked.
    QTableWidget* best_feed_table() const { return best_table_; }
    QLabel* inputs_label() const { return inputs_; }
    StaleBanner* stale_banner() const { return stale_banner_; }
    WindowStatus* status_label() const { return status_; }
    QCustomPlot* figure() const { return figure_; }
    const DesignResult& rated() const { return rated_; }
    bool busy() const { return job_.busy(); }
    //! Compares the page's design inputs with those rated and shows or hides the banner.
    void check_page();
    //! The page changed an input that changes the design: say so without reading the page,
    //! which would correct a field the user is still typing in.
    void page_changed();

    //! What a piece of work hands back to the window.
    struct Shown;

signals:
    void rating_shown();

protected:
    bool event(QEvent* e) override;

private:
    void build_controls();
    void fill_from_design(const DesignResult& design);
    //! Runs `work` in the background, saying what it does meanwhile, and shows its answer.
    void start(const QString& doing, std::function<Shown(const std::atomic<bool>&)> work);
    void show_rating(Shown shown);
    void show_failure(const Shown& shown);
    void show_best_feed(const std::optional<BestFeed>& best);
    //! Rates the column in the fields, or searches its best feed stage.
    void rate_fields(const QString& doing, bool best_feed);
    void show_table(const DesignResult& r);
    ColumnRating column_in_fields() const;

    std::function<DesignSettings()> read_page_;
    RateWindowSeams seams_;
    DesignSettings settings_;
    DesignResult rated_;
    BackgroundJob job_{this};

    QSpinBox* stages_ = nullptr;
    QSpinBox* feed_stage_ = nullptr;
    QDoubleSpinBox* distillate_ = nullptr;
    QPushButton* rate_button_ = nullptr;
    QPushButton* best_button_ = nullptr;
    QPushButton* update_button_ = nullptr;
    QLabel* inputs_ = nullptr;
    StaleBanner* stale_banner_ = nullptr;
    QVBoxLayout* figure_box_ = nullptr;
    QCustomPlot* figure_ = nullptr;
    QTableWidget* table_ = nullptr;
    QTableWidget* best_table_ = nullptr;
    bool column_filled_ = false; //!< the fields hold a column, the page's or the person's
    WindowStatus* status_ = nullptr;
};

} // namespace fractonix::ui
