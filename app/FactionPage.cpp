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
    : FRange(range), FGroup(group), FCost(cost), FBuildTime(buildTime) {}

void FactionPage::ShowUnit(const QString& caption) {
    FGroup->setTitle(caption);
    FCost->clear();
    FBuildTime->clear();
    FSelectedUnit = -1;
    const std::string wanted = caption.toLatin1().toStdString();
    // No early stop: should two names match, the last one wins, as it always has.
    const int last = std::min(FRange.Last, int(rules::CurrentUnits.size()) - 1);
    for (int i = FRange.First; i <= last; ++i) {
        const rules::TUnit& unit = rules::CurrentUnits[size_t(i)];
        if (!unit.Name.empty() && unit.Name.compare(1, std::string::npos, wanted) == 0) {
            FSelectedUnit = i;
            ShowValues(unit);
        }
    }
}

void FactionPage::Set() {
    if (FSelectedUnit < 0) {
        return;
    }
    // Both are checked before either is stored, so a refused value changes nothing.
    std::string cost = toRules(FCost->text(), "Cost");
    std::string buildTime = toRules(FBuildTime->text(), "Build time");
    rules::TUnit& unit = rules::CurrentUnits[size_t(FSelectedUnit)];
    unit.Cost = std::move(cost);
    unit.BuildTime = std::move(buildTime);
}

void FactionPage::Reset() {
    if (FSelectedUnit >= 0) {
        ShowValues(rules::CurrentUnits[size_t(FSelectedUnit)]);
    }
}

void FactionPage::Default() {
    if (FSelectedUnit < 0) {
        return;
    }
    rules::TUnit& unit = rules::CurrentUnits[size_t(FSelectedUnit)];
    const rules::TUnit& loaded = rules::LoadedUnits[size_t(FSelectedUnit)];
    unit.Cost = loaded.Cost;
    unit.BuildTime = loaded.BuildTime;
    ShowValues(unit);
}

void FactionPage::ShowValues(const rules::TUnit& unit) {
    FCost->setText(fromRules(unit.Cost));
    FBuildTime->setText(fromRules(unit.BuildTime));
}

}  // namespace app
