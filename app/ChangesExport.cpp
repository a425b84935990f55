/*
 * Chooses which values an export holds and writes them out as CSV. The caller passes the list from
 * valuesToExport on to writeChangesFile, so it can count or refuse an empty one in between.
 */
#include "ChangesExport.h"

#include "PathText.h"

#include <QSaveFile>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace app {

std::vector<rules::ValueChange> valuesToExport(const rules::RulesDocument& here,
                                               const rules::RulesDocument* against) {
    if (!against) {
        return here.changedValues();
    }
    std::vector<rules::ValueChange> values = rules::differingValues(here, *against);
    // As the table marks them: a unit either file lacks has no value to differ from.
    std::erase_if(values, [&](const rules::ValueChange& value) {
        return !here.found(value.unit) || !against->found(value.unit);
    });
    return values;
}

void writeChangesFile(const std::filesystem::path& file, const rules::RulesDocument& here,
                      const std::vector<rules::ValueChange>& values) {
    const std::string bytes = rules::changesCsv(here, values);
    QSaveFile out(toQString(file));
    // The tests stop at the first step that fails, so errorString gives that step's reason. Only
    // commit replaces the target: a throw before it leaves an existing file as it was.
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !out.commit()) {
        throw std::runtime_error(toReadableText(file).toStdString() + ": " +
                                 out.errorString().toStdString());
    }
}

}  // namespace app
