#include <string>

#include "rules/Matching.h"
#include "rules/Rules.h"
#include "rules/RulesFile.h"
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
    void Copy(const std::string&) {}
    void Cost(int unit, const std::string& line) {
        const auto i = static_cast<std::size_t>(unit);
        CurrentUnits[i].Cost = ValueFrom(line, kCostValueAt);
        LoadedUnits[i].Cost = CurrentUnits[i].Cost;
        FileUnits[i].Cost = CurrentUnits[i].Cost;
    }
    void BuildTime(int unit, const std::string& line) {
        const auto i = static_cast<std::size_t>(unit);
        CurrentUnits[i].BuildTime = ValueFrom(line, kBuildTimeValueAt);
        LoadedUnits[i].BuildTime = CurrentUnits[i].BuildTime;
        FileUnits[i].BuildTime = CurrentUnits[i].BuildTime;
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
    const UniqueFd fd = OpenForReading(file);
    FdSource source(fd.Get());
    Load(source, kFileBufferSize);
}

void LoadRules(const std::filesystem::path& dir) {
    LoadRulesFile(RequireRulesFile(dir));
}

void LoadRules() {
    LoadRules(std::filesystem::path("."));
}

}  // namespace rules
