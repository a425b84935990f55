#include "Document.h"

#include <utility>

namespace app {

Document::Document(RulesTarget target, QObject* parent)
    : QObject(parent), target_(std::move(target)) {}

void Document::load() {
    target_.load(values_);
    emit replaced();
}

rules::SaveReport Document::save() {
    return target_.save(values_);
}

void Document::open(const std::filesystem::path& fileOrDir) {
    target_.open(fileOrDir, values_);
    emit replaced();
}

void Document::setValues(int unit, std::string cost, std::string buildTime) {
    values_.setValue(unit, rules::Field::Cost, std::move(cost));
    values_.setValue(unit, rules::Field::BuildTime, std::move(buildTime));
    emit unitChanged(unit);
}

void Document::restoreLoaded(int unit) {
    values_.restoreLoaded(unit);
    emit unitChanged(unit);
}

}  // namespace app
