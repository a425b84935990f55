#include <string>

#include "rules/Matching.h"
#include "rules/Rules.h"
#include "rules/RulesFile.h"
#include "rules/SystemFiles.h"
#include "rules/TextFile.h"

namespace rules {

namespace {

// Values go into both tables as soon as they are read, so a read error part way keeps what
// was loaded before it.
struct LoadVisitor {
    void found(int unit) {
        const auto i = static_cast<std::size_t>(unit);
        CurrentUnits[i].Name = UnitCatalogue[i].DisplayName;
        LoadedUnits[i].Name = UnitCatalogue[i].DisplayName;
        FileUnits[i].Name = UnitCatalogue[i].DisplayName;
    }
    void copy(LineReader&) {}
    void cost(int unit, LineReader& in) { store(unit, &TUnit::Cost, valueOf(in, kCostValueAt)); }
    void buildTime(int unit, LineReader& in) {
        store(unit, &TUnit::BuildTime, valueOf(in, kBuildTimeValueAt));
    }

    // A value is the rest of its line, however long.
    static std::string valueOf(LineReader& in, std::size_t at) {
        std::string value(valueFrom(in.head(), at));
        in.appendRest(value);
        return value;
    }
    static void store(int unit, std::string TUnit::*field, const std::string& value) {
        const auto i = static_cast<std::size_t>(unit);
        CurrentUnits[i].*field = value;
        LoadedUnits[i].*field = value;
        FileUnits[i].*field = value;
    }
};

// A load replaces whatever an earlier load left: a unit the new file lacks has no values.
void clearTables() {
    for (auto* table : {&CurrentUnits, &LoadedUnits, &FileUnits}) {
        table->assign(UnitCatalogue.size(), TUnit{});
    }
}

void load(ByteSource& source, std::size_t bufferSize) {
    clearTables();
    LineReader in(source, bufferSize);
    LoadVisitor visit;
    walkRules(in, visit);
}

}  // namespace

void loadRulesFromBytes(std::string_view bytes) {
    MemorySource source(bytes);
    load(source, bufferSizeFor(bytes));
}

void loadRulesFile(const std::filesystem::path& file) {
    InputFile source(file);
    load(source, kFileBufferSize);
}

void LoadRules(const std::filesystem::path& dir) {
    loadRulesFile(requireRulesFile(dir));
}

void LoadRules() {
    LoadRules(std::filesystem::path("."));
}

}  // namespace rules
