// The rules file the editor works on and its values. The only writer of the values: pages and
// menus ask it for a change, and whatever shows a value listens to its signals.
#pragma once

#include "RulesTarget.h"
#include "rules/Rules.h"

#include <QObject>

#include <filesystem>
#include <string>

namespace app {

class Document : public QObject {
    Q_OBJECT
  public:
    Document(RulesTarget target, QObject* parent);

    const rules::RulesDocument& values() const { return values_; }
    const RulesTarget& target() const { return target_; }

    // Reads the rules file, as a start does. On a read error the values read before it stay.
    void load();
    // Writes the kept values into the rules file.
    rules::SaveReport save();
    // Loads the rules file at fileOrDir, which then becomes the one edited. When it cannot be
    // loaded, the values and the file edited stay as they were, and the error is raised.
    void open(const std::filesystem::path& fileOrDir);

    // Keeps both values of a unit.
    void setValues(int unit, std::string cost, std::string buildTime);
    // Back to the values read from the file.
    void restoreLoaded(int unit);

  signals:
    // A unit's kept values may have changed.
    void unitChanged(int unit);
    // Every value was replaced by another file's.
    void replaced();

  private:
    RulesTarget target_;
    rules::RulesDocument values_;
};

}  // namespace app
