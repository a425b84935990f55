// Kept values not yet saved, written beside nothing of the user's: one small file per rules
// file in the user's state folder, so that closing the editor loses no edit and the next start
// on the same rules file can bring them back.
#pragma once

#include "rules/Rules.h"

#include <QString>

#include <filesystem>
#include <map>
#include <string>

namespace app {

class Journal {
  public:
    // The values kept for a unit: its cost and build time, as Latin-1 bytes.
    using Entries = std::map<int, rules::TUnit>;

    // The journal of rulesFile.
    explicit Journal(const std::filesystem::path& rulesFile);

    // Writes the pending values of values in one step, or removes the journal when none is
    // pending. Throws std::runtime_error, saying why, when it cannot.
    void write(const rules::RulesDocument& values) const;
    // The values kept by an earlier run; none when there is no journal. A journal that cannot
    // be read as one is moved aside (".damaged") and throws, saying so.
    Entries read() const;
    void remove() const;

    // Where journals are kept: $XDG_STATE_HOME/krvn-ie, ~/.local/state/krvn-ie without it, and
    // the application's local data folder on Windows.
    static QString folder();
    const QString& path() const { return path_; }

  private:
    QString rulesFile_;
    QString path_;
};

}  // namespace app
