// Kept values not yet saved, written beside nothing of the user's: small files in the user's
// state folder (or beside the program in its portable form), so that closing the editor loses
// no edit and the next start on the same rules file can bring them back. Each window on a file
// writes a journal of its own, held by a lock while the window lives; a start takes in those of
// windows that are gone.
#pragma once

#include "rules/Rules.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class QLockFile;

namespace app {

class Journal {
  public:
    // The values kept, by unit and field, as Latin-1 bytes.
    using Entries = std::map<std::pair<int, rules::Field>, std::string>;

    // Some journals could not be read; entries holds the values of the others.
    struct PartlyRead : std::runtime_error {
        PartlyRead(Entries entries, const std::string& why)
            : std::runtime_error(why), entries(std::move(entries)) {}
        Entries entries;
    };

    // The journals of rulesFile.
    explicit Journal(const std::filesystem::path& rulesFile);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Writes the kept values of values in one step, or removes this window's journal when none
    // is kept; either way, the journals that read took in go once this one holds their values.
    // A journal that cannot be written whole leaves the one before it in place. Throws
    // std::runtime_error, saying why, when it cannot.
    void write(const rules::RulesDocument& values);
    // The values kept by earlier runs on this file whose windows are gone, later journals over
    // earlier ones; none when there is no journal. A journal that cannot be read as one is moved
    // aside (".damaged"), and one that was written for another file is left alone; either
    // throws PartlyRead, saying so, once the others are read.
    Entries read();
    // Removes this window's journal.
    void remove();

    // Where journals are kept (storage::journalFolder): the user's state folder, or beside the
    // program in its portable form.
    static QString folder();
    // The journal a first window on the file writes.
    QString path() const;

  private:
    struct Held;
    // Takes the lock of the journal at path; nothing when another live window holds it.
    std::unique_ptr<Held> hold(const QString& path) const;
    Entries readOne(const QString& path) const;
    bool mayHaveJournals() const;

    QString rulesFile_;   // for people reading the journal
    QByteArray fileKey_;  // the rules file's path as the system's bytes, which name the journal
    QString stem_;
    std::unique_ptr<Held> own_;
    std::vector<std::unique_ptr<Held>> taken_;  // journals of gone windows, read in
};

}  // namespace app
