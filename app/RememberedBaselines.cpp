#include "RememberedBaselines.h"

#include "PathText.h"
#include "Storage.h"

#include <QDir>
#include <QSettings>
#include <QVariantMap>

#include <system_error>

namespace app::RememberedBaselines {

namespace {

constexpr char kKey[] = "baselines";

// By the absolute path of the file edited, as text: a settings key cannot hold a "/".
QString keyOf(const std::filesystem::path& edited) {
    return QDir::fromNativeSeparators(toQString(absoluteOf(edited)));
}

QVariantMap all() {
    return QSettings(storage::settingsFile(), QSettings::IniFormat)
        .value(QLatin1String(kKey))
        .toMap();
}

}  // namespace

std::optional<std::filesystem::path> of(const std::filesystem::path& edited) {
    if (edited.empty()) {
        return std::nullopt;
    }
    const QString baseline = all().value(keyOf(edited)).toString();
    return baseline.isEmpty() ? std::nullopt : std::optional(toPath(baseline));
}

void remember(const std::filesystem::path& edited,
              const std::optional<std::filesystem::path>& baseline) {
    if (edited.empty()) {
        return;
    }
    QVariantMap baselines = all();
    const QString key = keyOf(edited);
    if (baseline) {
        baselines.insert(key, QDir::fromNativeSeparators(toQString(*baseline)));
    } else if (!baselines.remove(key)) {
        return;  // nothing to forget: the settings stay as they are
    }
    QSettings(storage::settingsFile(), QSettings::IniFormat)
        .setValue(QLatin1String(kKey), baselines);
}

}  // namespace app::RememberedBaselines
