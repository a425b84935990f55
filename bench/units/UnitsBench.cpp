// units_bench [rounds]: the window of all units in the running editor, on the offscreen
// platform: its first opening to its first paint, a change of both values of all 86 units at
// once (from the step to the last repaint of the table), and a sort by each column. Medians
// of the rounds, each round in a fresh editor. Run by hand; the test suite never runs it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../EditorFolder.h"
#include "../Median.h"
#include "app/Application.h"
#include "app/Document.h"
#include "app/ErrorBox.h"
#include "app/Project2.h"
#include "app/Unit1.h"
#include "app/UnitsWindow.h"
#include "rules/Rules.h"

namespace {

using rules::bench::median;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    app::TApplication application(argc, argv);
    app::setApplicationTitle(QStringLiteral("Korvane - Ini Editor"));
    const rules::bench::EditorFolder dir;

    std::vector<double> opening, change, changeCharted, sorting, sortingShown;
    for (int round = 0; round < rounds; ++round) {
        std::unique_ptr<app::TForm1> form = app::createForms();
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
        QApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        form->Allunits1Click(form.get());
        app::UnitsWindow* window = form->unitsWindow();
        (void)QTest::qWaitForWindowExposed(window);
        QApplication::processEvents();
        opening.push_back(double(timer.nsecsElapsed()) / 1e6);

        std::vector<app::Document::ValueEdit> edits;
        const rules::RulesDocument& values = form->document().values();
        for (int unit = 0; unit < values.unitCount(); ++unit) {
            for (const rules::FieldInfo& field : rules::kFields) {
                if (!values.whyNotWritable(unit, field.id, {})) {
                    edits.push_back({unit, field.id, std::to_string(1000 + unit + round)});
                }
            }
        }
        // With the table shown, then again with the chart.
        std::vector<app::Document::ValueEdit> again = edits;
        for (auto& edit : again) {
            edit.value += "1";
        }
        timer.restart();
        form->document().changeValues(std::move(edits));
        QApplication::processEvents();
        change.push_back(double(timer.nsecsElapsed()) / 1e6);
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("UnitsTabs"));
        tabs->setCurrentIndex(1);
        QApplication::processEvents();
        timer.restart();
        form->document().changeValues(std::move(again));
        QApplication::processEvents();
        changeCharted.push_back(double(timer.nsecsElapsed()) / 1e6);
        tabs->setCurrentIndex(0);
        QApplication::processEvents();

        QTableView* view = window->view();
        double slowest = 0;
        double slowestShown = 0;
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            timer.restart();
            view->sortByColumn(column, Qt::AscendingOrder);
            slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
            QApplication::processEvents();
            slowestShown = std::max(slowestShown, double(timer.nsecsElapsed()) / 1e6);
        }
        sorting.push_back(slowest);
        sortingShown.push_back(slowestShown);
        form.reset();
    }
    std::printf("units window, medians of %d rounds, offscreen platform\n", rounds);
    std::printf("first opening to its paint        %7.2f ms (target 30 ms)\n", median(opening));
    std::printf("all 86 units' values changed      %7.2f ms (target 5 ms), to the last repaint\n",
                median(change));
    std::printf("  the same with the chart shown   %7.2f ms\n", median(changeCharted));
    std::printf("slowest sort of a column          %7.2f ms (target 1 ms)\n", median(sorting));
    std::printf("  the same to the table's repaint %7.2f ms\n", median(sortingShown));
    return 0;
}
