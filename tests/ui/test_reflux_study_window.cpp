// The "Reflux Study" window: F3 opens it on the page's inputs, both panels fill, the tray count
// moves the fitting reflux, files go where the dialog seam says, and slow studies show progress.
#include "run_session.h"

#include "design/reflux_for_trays.h"
#include "design/reflux_grid.h"
#include "figures/reflux_study_plot.h"
#include "results/reflux_study_csv.h"
#include "ui/main_app.h"
#include "ui/reflux_study_window.h"
#include "ui/startup_settings.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

using namespace fractonix;
using namespace fractonix::ui;

namespace {

StartupSettings real_assets()
{
    StartupSettings settings = compute_startup_settings({1920}, "/opt/fractonix/bin");
    settings.asset_folder = FRACTONIX_SOURCE_ASSETS;
    settings.icon_path = settings.asset("vantoricon.ico");
    return settings;
}

// The window of a main window, opened with F3 and left until its first fit is shown.
RefluxStudyWindow* open_with_f3(MainApp& app)
{
    app.show();
    QApplication::setActiveWindow(&app);
    if (!QTest::qWaitForWindowActive(&app)) return nullptr;
    QTest::keyClick(&app, Qt::Key_F3);
    RefluxStudyWindow* window = app.reflux_study_window();
    if (!window) return nullptr;
    QDeadlineTimer deadline(20000);
    while ((window->fit().trays == 0 || window->busy()) && !deadline.hasExpired())
        QTest::qWait(20);
    return window->fit().trays > 0 ? window : nullptr;
}

QPushButton* button(QWidget& window, const QString& text)
{
    for (auto* b : window.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

} // namespace

class TestRefluxStudyWindow : public QObject {
    Q_OBJECT
private slots:
    void f3_opens_it_with_both_panels_filled();
    void tray_count_moves_the_fitting_reflux();
    void saves_csv_and_png_where_the_seam_says();
    void hover_reads_out_the_nearest_design();
    void a_page_run_leaves_it_alone_until_update_from_page();
    void zero_minimum_plots_against_R_itself();
    void slow_study_shows_progress_and_the_window_can_close_meanwhile();
};

void TestRefluxStudyWindow::f3_opens_it_with_both_panels_filled()
{
    MainApp app(real_assets());
    RefluxStudyWindow* window = open_with_f3(app);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Reflux Study"));
    QCOMPARE(window->parentWidget(), static_cast<QWidget*>(&app));
    QVERIFY(window->isWindow());
    QCOMPARE(window->size(), QSize(1200, 600));
    QVERIFY(!window->windowIcon().isNull());

    // Every default-grid design of the page is valid, so every curve has all 40 points.
    QCOMPARE(window->rows().size(), std::size_t(40));
    for (QCPGraph* curve : window->plot()->curves()) QCOMPARE(curve->dataCount(), 40);
    QCOMPARE(window->plot()->curves()[0]->valueAxis()->axisRect(), window->plot()->stages_panel());
    QCOMPARE(window->plot()->curves()[4]->valueAxis()->axisRect(), window->plot()->duties_panel());
    QCOMPARE(window->plot()->stages_panel()->axis(QCPAxis::atBottom)->label(), QString("R/Rmin"));

    // The tray count starts at what the page's reflux needs, and the fit is shown.
    QCOMPARE(window->trays_available()->value(), 24);
    QVERIFY(window->fit().found);
    QVERIFY(window->fit_label()->text().startsWith("24 trays fit from R = "));

    // F3 again raises the same window instead of opening a second.
    QTest::keyClick(&app, Qt::Key_F3);
    QCOMPARE(app.reflux_study_window(), window);
}

void TestRefluxStudyWindow::tray_count_moves_the_fitting_reflux()
{
    MainApp app(real_assets());
    RefluxStudyWindow* window = open_with_f3(app);
    QVERIFY(window);
    const double R_24 = window->fit().R;

    window->trays_available()->setValue(30);
    QTRY_COMPARE_WITH_TIMEOUT(window->fit().trays, 30, 20000);
    QVERIFY(window->fit().found);
    QVERIFY(window->fit().R < R_24); // more trays, less reflux
    QCOMPARE(window->fit().R, reflux_for_trays(DesignSettings{}, 30).R);
    QVERIFY(window->fit_label()->text().startsWith("30 trays fit from R = "));

    // A count no reflux up to 5 reaches says so.
    window->trays_available()->setValue(5);
    QTRY_COMPARE_WITH_TIMEOUT(window->fit().trays, 5, 20000);
    QVERIFY(!window->fit().found);
    QVERIFY(window->fit_label()->text().startsWith("No reflux up to 5 fits 5 trays"));
}

void TestRefluxStudyWindow::saves_csv_and_png_where_the_seam_says()
{
    MainApp app(real_assets());
    RefluxStudyWindow* window = open_with_f3(app);
    QVERIFY(window);
    QTemporaryDir folder;
    QString answer, asked;
    window->seams().save_path = [&](QWidget*, const QString& caption, const QString&,
                                    const QString&) {
        asked = caption;
        return answer;
    };

    answer = folder.filePath("study.csv");
    button(*window, QString::fromUtf8("Save CSV…"))->click();
    QCOMPARE(asked, QString::fromUtf8("Save CSV…"));
    QFile csv(answer);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray written = csv.readAll();
    QCOMPARE(written.toStdString(), reflux_study_csv(window->rows()));
    QCOMPARE(written.count('\n'), 41); // header and 40 rows

    // Cancelling the dialog writes nothing.
    answer.clear();
    asked.clear();
    button(*window, QString::fromUtf8("Save PNG…"))->click();
    QCOMPARE(asked, QString::fromUtf8("Save PNG…"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"study.csv"});

    answer = folder.filePath("study.png");
    window->save_png();
    const QImage png(answer);
    QCOMPARE(png.size(), QSize(3600, 1800)); // 12 × 6 inches at 300 dpi
    QCOMPARE(png.dotsPerMeterX(), 11811);

    // A folder that does not exist: a message, and nothing else happens.
    answer = folder.filePath("missing/study.csv");
    window->save_csv();
    QVERIFY(window->status_label()->text().startsWith("Cannot write"));
    QVERIFY(!QFile::exists(answer));
}

void TestRefluxStudyWindow::hover_reads_out_the_nearest_design()
{
    MainApp app(real_assets());
    RefluxStudyWindow* window = open_with_f3(app);
    QVERIFY(window);
    RefluxStudyPlot* plot = window->plot();
    const RefluxStudyRow& row = window->rows()[10];
    for (int panel = 0; panel < 2; ++panel) {
        QCPAxisRect* rect = panel == 0 ? plot->stages_panel() : plot->duties_panel();
        const double x = rect->axis(QCPAxis::atBottom)->coordToPixel(plot->x_of(row.R));
        // The pointer moving over the panel, a pixel off the design's own position.
        const QPointF at(x + 1, rect->center().y());
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
        QVERIFY(plot->readout_text(panel).startsWith(QStringLiteral("R = %1").arg(row.R, 0, 'f', 3)));
        QVERIFY(plot->readout_text(1 - panel).isEmpty());
    }
    QVERIFY(plot->readout_text(1).contains(QStringLiteral("Qc = %1 kW").arg(row.Qc, 0, 'f', 2)));
    QVERIFY(!plot->show_readout_at(QPointF(2, 2))); // outside both panels
    QVERIFY(plot->readout_text(0).isEmpty() && plot->readout_text(1).isEmpty());
}

void TestRefluxStudyWindow::slow_study_shows_progress_and_the_window_can_close_meanwhile()
{
    QWidget main_window;
    StudyWindowSeams seams = desktop_study_seams();
    std::atomic<bool> release{false};
    seams.study = [&](const DesignSettings& s, const StudyControl& control) {
        StudyOutcome outcome = run_default_study(s, control);
        while (!release && !control.cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return outcome;
    };
    auto* window = new RefluxStudyWindow(&main_window, {}, [] { return DesignSettings{}; }, seams);
    window->show();
    QVERIFY(!window->progress_bar()->isVisible()); // nothing shows before 0.2 s
    QTRY_VERIFY_WITH_TIMEOUT(window->progress_bar()->isVisible(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(window->progress_bar()->value(), 40, 20000);
    QVERIFY(window->busy());
    release = true;
    QTRY_VERIFY_WITH_TIMEOUT(!window->busy(), 20000);
    QTRY_VERIFY(!window->progress_bar()->isVisible());
    QCOMPARE(window->rows().size(), std::size_t(40));

    // Closing while a study runs stops it and waits for it, so nothing outlives the window.
    release = false;
    window->update_from_page();
    QVERIFY(window->busy());
    QPointer<RefluxStudyWindow> watched(window);
    window->close();
    QTRY_VERIFY(watched.isNull());
}

void TestRefluxStudyWindow::a_page_run_leaves_it_alone_until_update_from_page()
{
    RunSession session;
    RefluxStudyWindow* window = open_with_f3(session.app);
    QVERIFY(window);
    const std::string before = reflux_study_csv(window->rows());

    RunSession::type(session.page().R_slide, "2.0");
    session.run();
    QVERIFY(session.status().startsWith("Run #1"));
    QCOMPARE(session.app.reflux_study_window(), window);
    QVERIFY(!window->busy());
    QCOMPARE(reflux_study_csv(window->rows()), before);
    QVERIFY(window->status_label()->text().contains("page R = 1.5 needs 24 trays"));

    // The page's new reflux reaches the window only when asked for.
    window->update_button()->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->status_label()->text().contains("page R = 2 needs"), 20000);
    QCOMPARE(reflux_study_csv(window->rows()), before); // the grid follows Rmin, not R
}

void TestRefluxStudyWindow::zero_minimum_plots_against_R_itself()
{
    // A hot methanol-rich feed needs no reflux at all: the study covers the page's range.
    DesignSettings s;
    s.system = "Methanol-Isopropanol System";
    s.FComp = 0.8;
    s.FComp_type = "mole fraction";
    s.TF = 90;
    s.xD_comp = 0.85;
    QCOMPARE(study_minimum_reflux(s), 0.0);
    const std::vector<RefluxStudyRow> rows = reflux_study(s, default_reflux_grid(0.0));
    RefluxStudyPlot plot;
    plot.set_study(rows, 0.0, 1.5);
    QCOMPARE(plot.stages_panel()->axis(QCPAxis::atBottom)->label(), QString("R"));
    QCOMPARE(plot.curves()[0]->data()->begin()->key, 0.5);
    QCOMPARE((plot.curves()[0]->data()->end() - 1)->key, 5.0);
}

QTEST_MAIN(TestRefluxStudyWindow)
#include "test_reflux_study_window.moc"
