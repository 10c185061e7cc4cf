#include "ui/reflux_study_window.h"

#include "figures/figure_png.h"
#include "figures/reflux_study_plot.h"
#include "inputs/input_fields.h"
#include "results/reflux_study_csv.h"
#include "results/study_inputs.h"
#include "ui/save_location.h"
#include "ui/stale_banner.h"
#include "ui/window_status.h"
#include "workbook/file_replacing.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace fractonix::ui {

namespace {

// A study that ends sooner than this shows no progress, so quick ones do not flicker.
constexpr int progress_delay_ms = 200;
constexpr int progress_poll_ms = 50;

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString qs(const std::string& text) { return QString::fromStdString(text); }

QString multiple_text(double R, double Rmin)
{
    if (!(std::isfinite(Rmin) && Rmin > 0.0)) return {};
    return QStringLiteral(" (%1 × Rmin)").arg(fixed(R / Rmin, 2));
}

// Where N stages reach the bottoms target: the design at the least fitting R rounds its stages
// and can miss it, so both answers are shown.
QString target_text(const TraysFit& fit)
{
    if (!std::isfinite(fit.R_reaching_target))
        return QStringLiteral("no R up to 5 lets %1 stages reach the bottoms target").arg(fit.trays);
    return QStringLiteral("%1 stages reach the bottoms target from R = %2")
        .arg(fit.trays)
        .arg(fixed(fit.R_reaching_target, 3));
}

QString fit_text(const TraysFit& fit, double Rmin)
{
    if (!fit.found) {
        const DesignResult& at_max = fit.design;
        const QString top = QString::fromStdString(
            numeric::format_number(input_field("R").number().bounds(DesignSettings{}).maximum));
        return at_max.valid
                   ? QStringLiteral("No reflux up to %1 fits %2 trays: R = %1 needs %3.")
                         .arg(top).arg(fit.trays).arg(at_max.Na)
                   : QStringLiteral("No reflux up to %1 fits %2 trays: the design at R = %1 is not "
                                    "valid.").arg(top).arg(fit.trays);
    }
    const DesignResult& d = fit.design;
    const QString missed =
        fit.review.bottoms_target_missed ? QStringLiteral(" (misses the bottoms target)") : QString();
    return QStringLiteral("%1 trays fit from R = %2%3%4 · Na %5, feed tray %6 · Qc %7 kW, Qr %8 kW · "
                          "Dplate %9 mm · ")
               .arg(fit.trays)
               .arg(fixed(fit.R, 3), multiple_text(fit.R, Rmin), missed)
               .arg(d.Na)
               .arg(d.FTray)
               .arg(fixed(d.Qc, 2), fixed(d.Qr, 2), fixed(d.Dplate_max, 1)) +
           target_text(fit);
}

QString study_summary(const StudyOutcome& o, double page_R)
{
    const auto valid = std::count_if(o.rows.begin(), o.rows.end(),
                                     [](const RefluxStudyRow& r) { return r.valid; });
    QString text = std::isfinite(o.Rmin)
                       ? QStringLiteral("Rmin = %1 (%2 pinch)")
                             .arg(fixed(o.Rmin, 4), QString::fromStdString(o.pinch))
                       : QStringLiteral("No finite reflux reaches the distillate");
    text += QStringLiteral(" · %1 designs, %2 valid").arg(o.rows.size()).arg(valid);
    if (o.page_Na > 0)
        text += QStringLiteral(" · page R = %1 needs %2 trays").arg(page_R).arg(o.page_Na);
    return text;
}

} // namespace

StudyWindowSeams desktop_study_seams()
{
    StudyWindowSeams seams;
    seams.save_path = [](QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    };
    seams.study = run_default_study;
    seams.fit = [](const DesignSettings& s, int trays, const StudyControl& control) {
        return reflux_for_trays(s, trays, control);
    };
    return seams;
}

RefluxStudyWindow::RefluxStudyWindow(QWidget* main_window, const std::filesystem::path& icon_path,
                                     std::function<DesignSettings()> read_page,
                                     std::filesystem::path results_folder, StudyWindowSeams seams)
    : QWidget(main_window, Qt::Window), read_page_(std::move(read_page)),
      results_folder_(std::move(results_folder)), seams_(std::move(seams))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Reflux Study"));
    const QIcon icon(QString::fromStdString(icon_path.string()));
    if (!icon.availableSizes().isEmpty()) setWindowIcon(icon);
    resize(1200, 600);
    build_controls();
    update_from_page();
}

RefluxStudyWindow::~RefluxStudyWindow()
{
    // The workers write the progress counters; they stop before anything of the window goes.
    study_job_.stop();
    fit_job_.stop();
}

void RefluxStudyWindow::build_controls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    auto* bar = new QHBoxLayout;
    update_button_ = new QPushButton(QStringLiteral("Update from Page"), this);
    bar->addWidget(update_button_);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Trays available"), this));
    trays_ = new QSpinBox(this);
    trays_->setRange(1, 1000);
    trays_->setValue(30);
    trays_->setKeyboardTracking(false); // a fit per finished number, not per digit typed
    bar->addWidget(trays_);
    fit_label_ = new QLabel(this);
    fit_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long result must not widen the window past its size; the tooltip holds all of it.
    fit_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(fit_label_, 1);
    layout->addLayout(bar);

    stale_banner_ = new StaleBanner(
        QStringLiteral("The page has changed since this study; press Update from Page."), this);
    layout->addWidget(stale_banner_);

    plot_ = new RefluxStudyPlot(this);
    layout->addWidget(plot_, 1);

    auto* footer = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setMaximumWidth(220);
    progress_->hide();
    footer->addWidget(progress_);
    status_ = new WindowStatus(this);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    footer->addWidget(status_, 1);
    save_csv_button_ = new QPushButton(QString::fromUtf8("Save CSV…"), this);
    save_png_button_ = new QPushButton(QString::fromUtf8("Save PNG…"), this);
    footer->addWidget(save_csv_button_);
    footer->addWidget(save_png_button_);
    layout->addLayout(footer);

    progress_timer_ = new QTimer(this);
    progress_timer_->setInterval(progress_poll_ms);
    connect(progress_timer_, &QTimer::timeout, this, [this] { follow_progress(); });
    connect(update_button_, &QPushButton::clicked, this, [this] { update_from_page(); });
    connect(trays_, &QSpinBox::valueChanged, this, [this] {
        trays_chosen_ = true;
        start_fit();
    });
    connect(save_csv_button_, &QPushButton::clicked, this, [this] { save_csv(); });
    connect(save_png_button_, &QPushButton::clicked, this, [this] { save_png(); });
}

bool RefluxStudyWindow::busy() const { return study_job_.busy() || fit_job_.busy(); }

void RefluxStudyWindow::update_from_page()
{
    settings_ = read_page_();
    stale_banner_->mark_current();
    setWindowTitle(QStringLiteral("Reflux Study: %1").arg(qs(settings_.system)));
    plot_->set_caption(qs(study_inputs_line(settings_)));
    fit_job_.stop(); // a fit of the settings read before is of no use now
    done_ = 0;
    total_ = 0;
    set_status(QStringLiteral("Studying…"));
    fit_label_->clear();
    busy_since_.start();
    progress_timer_->start();
    study_job_.start<StudyOutcome>(
        [this, settings = settings_, study = seams_.study](const std::atomic<bool>& cancel) {
            const StudyControl control{[this](std::size_t done, std::size_t total) {
                                           total_ = total;
                                           done_ = done;
                                       },
                                       &cancel};
            return study(settings, control);
        },
        [this](StudyOutcome outcome) { show_study(std::move(outcome)); },
        [](const std::string& what) {
            StudyOutcome failed;
            failed.error = what;
            return failed;
        });
}

void RefluxStudyWindow::page_changed() { stale_banner_->mark_stale(); }

void RefluxStudyWindow::start_fit()
{
    if (study_job_.busy()) return; // the study's end starts the fit with the count then shown
    const int trays = trays_->value();
    fit_label_->setText(QString::fromUtf8("Searching the reflux for %1 trays…").arg(trays));
    total_ = 0;
    busy_since_.start();
    progress_timer_->start();
    fit_job_.start<TraysFit>(
        [trays, settings = settings_, fit = seams_.fit](const std::atomic<bool>& cancel) {
            return fit(settings, trays, StudyControl{nullptr, &cancel});
        },
        [this](TraysFit fit) { show_fit(std::move(fit)); },
        [trays](const std::string& what) {
            TraysFit failed;
            failed.trays = trays;
            failed.design.invalid_reason = what;
            return failed;
        });
}

void RefluxStudyWindow::show_study(StudyOutcome outcome)
{
    outcome_ = std::move(outcome);
    if (!busy()) {
        progress_timer_->stop();
        progress_->hide();
    }
    if (!outcome_.error.empty()) {
        outcome_.rows.clear();
        plot_->set_study({}, outcome_.Rmin, settings_.R);
        set_status(QStringLiteral("The study failed: %1").arg(QString::fromStdString(outcome_.error)), true);
        return;
    }
    plot_->set_study(outcome_.rows, outcome_.Rmin, settings_.R);
    set_status(study_summary(outcome_, settings_.R));
    if (!trays_chosen_ && outcome_.page_Na > 0) {
        const QSignalBlocker quiet(trays_);
        trays_->setValue(std::min(outcome_.page_Na, trays_->maximum()));
    }
    emit study_shown();
    start_fit();
}

void RefluxStudyWindow::show_fit(TraysFit fit)
{
    fit_ = std::move(fit);
    if (!busy()) {
        progress_timer_->stop();
        progress_->hide();
    }
    fit_label_->setText(fit_text(fit_, outcome_.Rmin));
    fit_label_->setToolTip(fit_label_->text());
    plot_->set_fit(fit_.found ? std::optional<double>(fit_.R) : std::nullopt,
                   QStringLiteral("%1 trays: R = %2").arg(fit_.trays).arg(fixed(fit_.R, 3)));
    emit fit_shown();
}

void RefluxStudyWindow::follow_progress()
{
    if (!busy()) return;
    if (busy_since_.elapsed() < progress_delay_ms) return;
    const std::size_t total = total_;
    if (total == 0) {
        progress_->setRange(0, 0); // a search has no count to show: the bar only moves
    } else {
        progress_->setRange(0, static_cast<int>(total));
        progress_->setValue(static_cast<int>(done_.load()));
    }
    progress_->show();
}

void RefluxStudyWindow::save_csv()
{
    if (outcome_.rows.empty()) {
        set_status(QStringLiteral("Nothing to save yet: the study has no rows."), true);
        return;
    }
    const QString path = seams_.save_path(this, QString::fromUtf8("Save CSV…"),
                                          suggested_file(QStringLiteral("reflux_study.csv")),
                                          QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty()) return;
    const std::string text = reflux_study_csv({settings_, outcome_.Rmin, outcome_.pinch}, outcome_.rows);
    // A failed save leaves the old file, and names the system's reason (a full disk).
    if (const std::error_code error = replace_file_contents(path.toStdString(), text)) {
        set_status(QStringLiteral("Cannot write %1: %2").arg(path, QString::fromStdString(error.message())),
                   true);
        return;
    }
    set_status(QStringLiteral("Saved %1 rows to %2").arg(outcome_.rows.size()).arg(path));
}

void RefluxStudyWindow::save_png()
{
    const QString path = seams_.save_path(this, QString::fromUtf8("Save PNG…"),
                                          suggested_file(QStringLiteral("reflux_study.png")),
                                          QStringLiteral("PNG images (*.png)"));
    if (path.isEmpty()) return;
    plot_->hide_readouts(); // the pointer's readout is not part of the figure
    const PngResult saved = save_figure_png(*plot_, path.toStdString());
    if (!saved.saved) {
        set_status(QString::fromStdString(saved.detail), true);
        return;
    }
    set_status(QStringLiteral("Saved the figure to %1").arg(path));
}

QString RefluxStudyWindow::suggested_file(const QString& name) const
{
    return suggested_save_path(results_folder_, name);
}

void RefluxStudyWindow::set_status(const QString& text, bool problem)
{
    if (problem)
        status_->show_problem(text);
    else
        status_->show_text(text);
}

} // namespace fractonix::ui
