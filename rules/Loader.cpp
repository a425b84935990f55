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
    void Found(int unit) {
        const auto i = static_cast<std::size_t>(unit);
        CurrentUnits[i].Name = UnitCatalogue[i].DisplayName;
        LoadedUnits[i].Name = UnitCatalogue[i].DisplayName;
        FileUnits[i].Name = UnitCatalogue[i].DisplayName;
    }
    void Copy(LineReader&) {}
    void Cost(int unit, LineReader& in) { Store(unit, &TUnit::Cost, ValueOf(in, kCostValueAt)); }
    void BuildTime(int unit, LineReader& in) {
        Store(unit, &TUnit::BuildTime, ValueOf(in, kBuildTimeValueAt));
    }

    // A value is the rest of its line, however long.
    static std::string ValueOf(LineReader& in, std::size_t at) {
        std::string value(ValueFrom(in.Head(), at));
        in.AppendRest(value);
        return value;
    }
    static void Store(int unit, std::string TUnit::*field, const std::string& value) {
        const auto i = static_cast<std::size_t>(unit);
        CurrentUnits[i].*field = value;
        LoadedUnits[i].*field = value;
        FileUnits[i].*field = value;
    }
};

// A load replaces whatever an earlier load left: a unit the new file lacks has no values.
void ClearTables() {
    for (auto* table : {&CurrentUnits, &LoadedUnits, &FileUnits}) {
        table->assign(UnitCatalogue.size(), TUnit{});
    }
}

void Load(ByteSource& source, std::size_t bufferSize) {
    ClearTables();
    LineReader in(source, bufferSize);
    LoadVisitor visit;
    WalkRules(in, visit);
}

}  // namespace

void LoadRulesFromBytes(std::string_view bytes) {
    MemorySource source(bytes);
    Load(source, BufferSizeFor(bytes));
}

void LoadRulesFile(const std::filesystem::path& file) {
    InputFile source(file);
    Load(source, kFileBufferSize);
}

void LoadRules(const std::filesystem::path& dir) {
    LoadRulesFile(RequireRulesFile(dir));
}

void LoadRules() {
    LoadRules(std::filesystem::path("."));
}

}  // namespace rules
