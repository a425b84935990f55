#include "FactionPage.h"

#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>
#include <stdexcept>

namespace app {

namespace {

QString fromRules(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The rules file is 8-bit text read line by line, so a value must be Latin-1 and must not end
// the line (CR, LF) or the whole file (0x1A) when it is read back.
std::string toRules(const QString& text, const char* field) {
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            throw std::runtime_error(std::string(field) + " cannot hold a line break");
        }
        if (c == QChar(0x1A)) {
            throw std::runtime_error(std::string(field) +
                                     " cannot hold the end-of-file character 0x1A");
        }
        if (c.unicode() > 0xFF) {
            throw std::runtime_error(std::string(field) + " cannot hold the character \"" +
                                     QString(c).toStdString() +
                                     "\"; the rules file takes Latin-1 characters only");
        }
    }
    return text.toLatin1().toStdString();
}

}  // namespace

FactionPage::FactionPage(rules::FactionRange range, QGroupBox* group, QLineEdit* cost,
                         QLineEdit* buildTime)
    : range_(range), group_(group), cost_(cost), buildTime_(buildTime), title_(group->title()) {}

void FactionPage::ShowUnit(const QString& caption) {
    group_->setTitle(caption);
    cost_->clear();
    buildTime_->clear();
    selectedUnit_ = -1;
    const std::string wanted = caption.toLatin1().toStdString();
    // No early stop: should two names match, the last one wins, as it always has.
    const int last = std::min(range_.last, int(rules::CurrentUnits.size()) - 1);
    for (int i = range_.first; i <= last; ++i) {
        const rules::TUnit& unit = rules::CurrentUnits[size_t(i)];
        if (!unit.Name.empty() && unit.Name.compare(1, std::string::npos, wanted) == 0) {
            selectedUnit_ = i;
            showValues(unit);
        }
    }
}

void FactionPage::Set() {
    if (selectedUnit_ < 0) {
        return;
    }
    // Both are checked before either is stored, so a refused value changes nothing.
    std::string cost = toRules(cost_->text(), "Cost");
    std::string buildTime = toRules(buildTime_->text(), "Build time");
    rules::TUnit& unit = rules::CurrentUnits[size_t(selectedUnit_)];
    unit.Cost = std::move(cost);
    unit.BuildTime = std::move(buildTime);
}

void FactionPage::Reset() {
    if (selectedUnit_ >= 0) {
        showValues(rules::CurrentUnits[size_t(selectedUnit_)]);
    }
}

void FactionPage::Default() {
    if (selectedUnit_ < 0) {
        return;
    }
    rules::TUnit& unit = rules::CurrentUnits[size_t(selectedUnit_)];
    const rules::TUnit& loaded = rules::LoadedUnits[size_t(selectedUnit_)];
    unit.Cost = loaded.Cost;
    unit.BuildTime = loaded.BuildTime;
    showValues(unit);
}

void FactionPage::clear() {
    group_->setTitle(title_);
    cost_->clear();
    buildTime_->clear();
    selectedUnit_ = -1;
}

void FactionPage::showValues(const rules::TUnit& unit) {
    cost_->setText(fromRules(unit.Cost));
    buildTime_->setText(fromRules(unit.BuildTime));
}

}  // namespace app
