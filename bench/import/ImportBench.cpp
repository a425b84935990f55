// import_bench [rounds]: File > Import changes in the running editor, on the offscreen
// platform, from the file chosen to the preview painted. A CSV file of 10,000 rows shaped as
// spreadsheets of exports are (faction, name, cost, build time; short numbers), once with each
// unit's values the same in every row it is in, once with each row giving new ones (all but
// the first of each are refused as given twice, so the preview lists nearly every row);
// medians of the rounds. Then a rules file of 100 MB, and how much the peak memory grew while its
// preview was made. Run by hand; the test suite never runs it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../EditorFolder.h"
#include "../LargeRulesFile.h"
#include "../Median.h"
#include "../PeakMemory.h"
#include "app/Application.h"
#include "app/ChangesImport.h"
#include "app/Document.h"
#include "app/ErrorBox.h"
#include "app/ImportDialog.h"
#include "app/PathText.h"
#include "app/Project2.h"
#include "app/Unit1.h"
#include "rules/Rules.h"

namespace {

using rules::bench::median;

constexpr int kRows = 10000;

// newEachRow: each row its own values, else each unit's the same wherever it comes.
std::string changesCsv(bool newEachRow) {
    std::string csv = "faction,name,cost,buildtime\r\n";
    const int units = int(rules::UnitCatalogue.size());
    for (int row = 0; row < kRows; ++row) {
        const int unit = row % units;
        const int value = 1000 + unit + (newEachRow ? row : 0);
        csv += std::string(rules::factionOf(unit).name) + "," + std::string(rules::caption(unit)) +
               "," + std::to_string(value) + "," + std::to_string(value % 97 + 3) + "\r\n";
    }
    return csv;
}

void write(const QString& path, const std::string& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), qint64(bytes.size()));
}

struct Shown {
    double ms;  // from the file read to the preview painted
    std::size_t changes;
    std::size_t refused;
};

Shown preview(app::TForm1& form, const QString& file) {
    QElapsedTimer timer;
    timer.start();
    app::ImportPreview found = app::previewImport(app::toPath(file), form.document().values());
    const std::size_t changes = found.changes.size();
    const std::size_t refused = found.refusals.size();
    auto* dialog =
        new app::ImportDialog(form.document(), std::move(found), QFileInfo(file).fileName(), &form);
    dialog->show();
    (void)QTest::qWaitForWindowExposed(dialog);
    QApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    delete dialog;
    return {ms, changes, refused};
}

// The median time of rounds previews of file, with what the last one listed.
Shown medianPreview(app::TForm1& form, const QString& file, int rounds) {
    std::vector<double> ms;
    Shown shown{};
    for (int round = 0; round < rounds; ++round) {
        shown = preview(form, file);
        ms.push_back(shown.ms);
    }
    shown.ms = median(ms);
    return shown;
}

void print(const char* what, const Shown& shown) {
    std::printf("%-26s %7.2f ms  %zu changes, %zu refused\n", what, shown.ms, shown.changes,
                shown.refused);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    app::TApplication application(argc, argv);
    app::setApplicationTitle(QStringLiteral("Korvane - Ini Editor"));
    const rules::bench::EditorFolder dir;
    const QString same = dir.filePath(QStringLiteral("same.csv"));
    const QString fresh = dir.filePath(QStringLiteral("fresh.csv"));
    write(same, changesCsv(false));
    write(fresh, changesCsv(true));
    const QString large = dir.filePath(QStringLiteral("large/Rules.txt"));
    QDir().mkpath(dir.filePath(QStringLiteral("large")));
    rules::bench::writeShortLineRulesFile(app::toPath(large), 100ull << 20);

    std::unique_ptr<app::TForm1> form = app::createForms();
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());
    QApplication::processEvents();

    std::printf("import preview, offscreen platform, file read to preview painted\n");
    std::printf("%s: %lld bytes\n", qPrintable(large), QFileInfo(large).size());
    const long before = rules::bench::ownPeakKib();
    const Shown largeShown = preview(*form, large);
    const long after = rules::bench::ownPeakKib();
    print("rules file of 100 MiB", largeShown);
    std::printf("  peak memory grew by %ld KiB\n", after - before);
    std::printf("medians of %d rounds (target 200 ms):\n", rounds);
    print("CSV, values alike by unit", medianPreview(*form, same, rounds));
    print("CSV, new values every row", medianPreview(*form, fresh, rounds));
    return 0;
}
