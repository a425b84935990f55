// A second rules file beside the one edited, read only, to compare with: typically the game's
// untouched file. Loaded as the edited file is, and read again when another program changes
// it; never locked, written or replaced.
#pragma once

#include "rules/Rules.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace app {

class SettledFileWatch;

class Baseline : public QObject {
    Q_OBJECT
  public:
    explicit Baseline(QObject* parent);

    // Takes file as the baseline in place of any other. A file that cannot serve (missing, a
    // folder, a FIFO, lines that end in LF only, no catalogued unit, or the file edited
    // itself) raises an ErrorWithDetail and leaves the baseline as it was.
    void open(const std::filesystem::path& file, const std::filesystem::path& edited);
    void close();

    bool isOpen() const { return !file_.empty(); }
    // Empty without a baseline.
    const std::filesystem::path& file() const { return file_; }
    // Its values; empty without a baseline.
    const rules::RulesDocument& values() const { return values_; }
    // The baseline's value; none without a baseline or when it has no section for the unit.
    std::optional<std::string> value(int unit, rules::Field which) const;
    // The value edited differs from the baseline's, which has one.
    bool differs(const rules::RulesDocument& edited, int unit, rules::Field which) const;
    // Some value of the unit differs.
    bool differs(const rules::RulesDocument& edited, int unit) const;

  signals:
    // Opened, closed, or read again: every baseline value may differ.
    void changed();
    // Something the user should know, for the status bar.
    void notice(const QString& text);

  private:
    void reread();

    SettledFileWatch* watch_;
    std::filesystem::path file_;
    rules::RulesDocument values_;
};

}  // namespace app
