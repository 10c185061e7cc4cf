#include "ui/rate_column_window.h"

#include "design/cal_design.h"
#include "design/design_review.h"
#include "figures/result_figures.h"
#include "numeric/number_text.h"
#include "properties/mixture.h"
#include "results/figure_data.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>
#include <exception>
#include <ostream>

namespace fractonix::ui {

namespace {

// The window takes and reports molar flows in one unit: the distillate must be molar (a volume
// or mass flow would need the unknown xD), and one unit keeps the table and the field alike.
constexpr const char* flow_unit = "kmol/h";

double kmol_h_of(double ndot_mol_s) { return ndot_mol_s * 3600.0 / 1000.0; }

double mol_s_of(const DesignSettings& s, double kmol_h)
{
    const double unused = std::nan(""); // a molar unit needs neither composition nor temperature
    return det_molar_flow_L(system_by_id(s.system), kmol_h, flow_unit, unused, unused);
}

QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString efficiency_text(const DesignSettings& s)
{
    return s.Eo_user ? QStringLiteral("tray efficiency %1 (set)")
                           .arg(QString::fromStdString(numeric::format_shortest(*s.Eo_user)))
                     : QStringLiteral("tray efficiency from the correlation");
}

// Everything the rating was computed from, so a screenshot or a printout says what it shows.
// Values as the page writes them: "45", not "45.0".
QString inputs_text(const DesignSettings& s)
{
    const auto v = [](double value) { return QString::number(value, 'g', 12); };
    return QStringLiteral("%1 · R = %2 · feed %3 %4 of %5 %6 at %7 °C · f1 %8, f2 %9 · "
                          "tray spacing %10 mm · %11")
        .arg(QString::fromStdString(s.system), v(s.R), v(s.FRate),
             QString::fromStdString(s.FRate_unit), v(s.FComp),
             QString::fromStdString(s.FComp_type), v(s.TF), v(s.f1), v(s.f2))
        .arg(v(s.TS_val), efficiency_text(s));
}

struct Work {
    std::optional<DesignResult> design; //!< when the fields are to be filled from it
    DesignResult rated;
    std::optional<BestFeed> best;
    McCabeThieleLines lines;
};

} // namespace

RateWindowSeams desktop_rate_seams()
{
    RateWindowSeams seams;
    seams.last_design = [] { return std::optional<DesignResult>{}; };
    seams.rate = [](const DesignSettings& s, const ColumnRating& c) { return rate_column(s, c); };
    seams.best_feed = [](const DesignSettings& s, int Na, double D, const StudyControl& control) {
        return best_feed_stage(s, Na, D, control);
    };
    return seams;
}

RateColumnWindow::RateColumnWindow(QWidget* main_window, const std::filesystem::path& icon_path,
                                   std::function<DesignSettings()> read_page,
                                   RateWindowSeams seams)
    : QWidget(main_window, Qt::Window), read_page_(std::move(read_page)), seams_(std::move(seams))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rate a Column"));
    const QIcon icon(QString::fromStdString(icon_path.string()));
    if (!icon.availableSizes().isEmpty()) setWindowIcon(icon);
    resize(1100, 620);
    build_controls();
    update_from_page();
}

RateColumnWindow::~RateColumnWindow() { job_.stop(); }

void RateColumnWindow::build_controls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    auto* bar = new QHBoxLayout;
    update_button_ = new QPushButton(QStringLiteral("Update from Page"), this);
    bar->addWidget(update_button_);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Stages (reboiler included)"), this));
    stages_ = new QSpinBox(this);
    stages_->setRange(1, 1000);
    stages_->setKeyboardTracking(false);
    bar->addWidget(stages_);
    bar->addWidget(new QLabel(QStringLiteral("Feed stage"), this));
    feed_stage_ = new QSpinBox(this);
    feed_stage_->setRange(1, 1000);
    feed_stage_->setKeyboardTracking(false);
    bar->addWidget(feed_stage_);
    bar->addWidget(new QLabel(QStringLiteral("Distillate (%1)").arg(flow_unit), this));
    distillate_ = new QDoubleSpinBox(this);
    distillate_->setDecimals(4);
    distillate_->setRange(0.0001, 1e7);
    distillate_->setKeyboardTracking(false);
    bar->addWidget(distillate_);
    rate_button_ = new QPushButton(QStringLiteral("Rate"), this);
    best_button_ = new QPushButton(QStringLiteral("Best feed stage"), this);
    bar->addWidget(rate_button_);
    bar->addWidget(best_button_);
    bar->addStretch(1);
    layout->addLayout(bar);

    inputs_ = new QLabel(this);
    inputs_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inputs_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(inputs_);
    stale_ = new QLabel(
        QStringLiteral("The page has changed since this rating: Update from Page rates it anew."),
        this);
    stale_->setStyleSheet(QStringLiteral("background: #fff3b0; padding: 2px 6px;"));
    stale_->hide();
    layout->addWidget(stale_);

    auto* body = new QHBoxLayout;
    figure_box_ = new QVBoxLayout;
    body->addLayout(figure_box_, 1);
    table_ = new QTableWidget(0, 1, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Rated column")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setMinimumWidth(300);
    table_->setMaximumWidth(360);
    body->addWidget(table_);
    layout->addLayout(body, 1);

    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setWordWrap(true);
    layout->addWidget(status_);

    connect(update_button_, &QPushButton::clicked, this, [this] { update_from_page(); });
    connect(rate_button_, &QPushButton::clicked, this, [this] { rate(); });
    connect(best_button_, &QPushButton::clicked, this, [this] { find_best_feed(); });
    connect(stages_, &QSpinBox::valueChanged, this,
            [this](int Na) { feed_stage_->setMaximum(Na); });
}

ColumnRating RateColumnWindow::column_in_fields() const
{
    return {stages_->value(), feed_stage_->value(), mol_s_of(settings_, distillate_->value())};
}

void RateColumnWindow::fill_from_design(const DesignResult& design)
{
    stages_->setValue(design.Na);
    feed_stage_->setMaximum(design.Na);
    feed_stage_->setValue(FTray_profile(design));
    distillate_->setValue(kmol_h_of(design.D));
}

void RateColumnWindow::set_status(const QString& text, bool problem)
{
    status_->setText(text);
    status_->setStyleSheet(problem ? QStringLiteral("color: #8b0000;") : QString());
}

void RateColumnWindow::start(std::function<void()> work_started,
                             std::function<void(const std::atomic<bool>&)> work)
{
    ++generation_;
    job_.stop();
    work_started();
    rate_button_->setEnabled(false);
    best_button_->setEnabled(false);
    job_.start(std::move(work));
}

void RateColumnWindow::update_from_page()
{
    settings_ = read_page_();
    inputs_->setText(inputs_text(settings_));
    inputs_->setToolTip(inputs_->text());
    stale_->hide();
    const std::optional<DesignResult> last = seams_.last_design();
    const int generation = generation_ + 1;
    start([this] { set_status(QStringLiteral("Designing the page's column to rate it…")); },
          [this, generation, settings = settings_, last, seams = seams_](const std::atomic<bool>& cancel) {
              Work w;
              try {
                  std::ostream dropped(nullptr);
                  DesignResult design = last && last->valid ? *last : Cal_Design(settings, dropped);
                  if (design.valid) {
                      w.rated = seams.rate(settings, {design.Na, FTray_profile(design), design.D});
                      if (w.rated.valid)
                          w.lines = rated_column_lines(
                              w.rated, equilibrium_curve(system_by_id(settings.system), settings.P_mmHg()));
                  } else {
                      w.rated.invalid_reason = "the page's design is not valid (" +
                                               design.invalid_reason + "); set the column by hand";
                  }
                  w.design = std::move(design);
              } catch (const std::exception& e) {
                  w.rated.invalid_reason = e.what();
              }
              if (cancel) return;
              QMetaObject::invokeMethod(
                  this,
                  [this, generation, w = std::move(w)]() mutable {
                      if (generation != generation_) return;
                      if (w.design && w.design->valid) {
                          const QSignalBlocker b1(stages_), b2(feed_stage_), b3(distillate_);
                          fill_from_design(*w.design);
                      }
                      show_rating(std::move(w.rated), std::nullopt, std::move(w.lines));
                  },
                  Qt::QueuedConnection);
          });
}

void RateColumnWindow::rate()
{
    check_page();
    const int generation = generation_ + 1;
    const ColumnRating column = column_in_fields();
    start([this] { set_status(QStringLiteral("Rating…")); },
          [this, generation, column, settings = settings_, rate = seams_.rate](const std::atomic<bool>& cancel) {
              Work w;
              try {
                  w.rated = rate(settings, column);
                  if (w.rated.valid)
                      w.lines = rated_column_lines(
                          w.rated, equilibrium_curve(system_by_id(settings.system), settings.P_mmHg()));
              } catch (const std::exception& e) {
                  w.rated.invalid_reason = e.what();
              }
              if (cancel) return;
              QMetaObject::invokeMethod(
                  this,
                  [this, generation, w = std::move(w)]() mutable {
                      if (generation == generation_)
                          show_rating(std::move(w.rated), std::nullopt, std::move(w.lines));
                  },
                  Qt::QueuedConnection);
          });
}

void RateColumnWindow::find_best_feed()
{
    check_page();
    const int generation = generation_ + 1;
    const ColumnRating column = column_in_fields();
    start([this, column] {
              set_status(QStringLiteral("Rating the column with its feed on each of its %1 stages…")
                             .arg(column.Na));
          },
          [this, generation, column, settings = settings_,
           best_feed = seams_.best_feed](const std::atomic<bool>& cancel) {
              Work w;
              try {
                  BestFeed best = best_feed(settings, column.Na, column.D, StudyControl{nullptr, &cancel});
                  w.rated = best.column;
                  if (best.feed_stage == 0 && w.rated.invalid_reason.empty())
                      w.rated.invalid_reason = "no feed stage gives a column whose balance closes";
                  if (w.rated.valid)
                      w.lines = rated_column_lines(
                          w.rated, equilibrium_curve(system_by_id(settings.system), settings.P_mmHg()));
                  w.best = std::move(best);
              } catch (const std::exception& e) {
                  w.rated.invalid_reason = e.what();
              }
              if (cancel) return;
              QMetaObject::invokeMethod(
                  this,
                  [this, generation, w = std::move(w)]() mutable {
                      if (generation != generation_) return;
                      if (w.best && w.best->feed_stage > 0) {
                          const QSignalBlocker block(feed_stage_);
                          feed_stage_->setValue(w.best->feed_stage);
                      }
                      show_rating(std::move(w.rated), std::move(w.best), std::move(w.lines));
                  },
                  Qt::QueuedConnection);
          });
}

void RateColumnWindow::show_rating(DesignResult rated, std::optional<BestFeed> best,
                                   McCabeThieleLines lines)
{
    rate_button_->setEnabled(true);
    best_button_->setEnabled(true);
    rated_ = std::move(rated);
    if (figure_) {
        figure_box_->removeWidget(figure_);
        figure_->deleteLater();
        figure_ = nullptr;
    }
    if (!rated_.valid) {
        table_->setRowCount(0);
        set_status(QStringLiteral("No rating: %1").arg(QString::fromStdString(rated_.invalid_reason)),
                   true);
        emit rating_shown();
        return;
    }
    figure_ = build_rating_figure(rated_, lines, this).release();
    figure_box_->addWidget(figure_);
    figure_->show();
    show_table(rated_);

    QString text = QStringLiteral("%1 stages, feed on stage %2, D = %3 %4.")
                       .arg(rated_.Na)
                       .arg(rated_.FTray)
                       .arg(number(kmol_h_of(rated_.D), 4), flow_unit);
    if (best) {
        QStringList list;
        for (double xD : best->xD_by_feed_stage)
            list << (std::isfinite(xD) ? number(xD, 4) : QStringLiteral("–"));
        text += QStringLiteral(" Best feed stage %1; xD by feed stage 1-%2: %3.")
                    .arg(best->feed_stage)
                    .arg(rated_.Na)
                    .arg(list.join(QStringLiteral(", ")));
    }
    for (const ReviewFinding& f : review_rated_column(settings_, rated_).findings)
        text += QStringLiteral(" %1").arg(QString::fromStdString(f.text));
    set_status(text);
    emit rating_shown();
}

void RateColumnWindow::show_table(const DesignResult& r)
{
    const QString mvc = QString::fromStdString(r.MVC);
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("xD (%1 mole fraction)").arg(mvc), number(r.xD, 5)},
        {QStringLiteral("xB (%1 mole fraction)").arg(mvc), number(r.xB, 5)},
        {QStringLiteral("D (%1)").arg(flow_unit), number(kmol_h_of(r.D), 4)},
        {QStringLiteral("B (%1)").arg(flow_unit), number(kmol_h_of(r.B), 4)},
        {QStringLiteral("Qc (kW)"), number(r.Qc, 3)},
        {QStringLiteral("Qr (kW)"), number(r.Qr, 3)},
        {QStringLiteral("Dplate_max (mm)"), number(r.Dplate_max, 3)},
        {QStringLiteral("Efficiency (%)"),
         number(r.Eo * 100.0, 1) + (r.Eo_set ? QStringLiteral(" (set)") : QStringLiteral(" (correlation, top stage)"))},
    };
    table_->setRowCount(static_cast<int>(rows.size()));
    QStringList labels;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        labels << rows[i].first;
        auto* item = new QTableWidgetItem(rows[i].second);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(static_cast<int>(i), 0, item);
    }
    table_->setVerticalHeaderLabels(labels);
}

void RateColumnWindow::page_changed() { stale_->show(); }

void RateColumnWindow::check_page()
{
    stale_->setVisible(read_page_() != settings_);
}

bool RateColumnWindow::event(QEvent* e)
{
    // Reading the page while a person types in it could disturb the field; the window looks
    // when it is brought to the front instead.
    if (e->type() == QEvent::WindowActivate) check_page();
    return QWidget::event(e);
}

} // namespace fractonix::ui
