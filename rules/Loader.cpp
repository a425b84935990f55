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
    }
    void Copy(const std::string&) {}
    void Cost(int unit, const std::string& line) {
        const auto i = static_cast<std::size_t>(unit);
        CurrentUnits[i].Cost = ValueFrom(line, kCostValueAt);
        LoadedUnits[i].Cost = CurrentUnits[i].Cost;
    }
    void BuildTime(int unit, const std::string& line) {
        const auto i = static_cast<std::size_t>(unit);
        CurrentUnits[i].BuildTime = ValueFrom(line, kBuildTimeValueAt);
        LoadedUnits[i].BuildTime = CurrentUnits[i].BuildTime;
    }
};

void Load(ByteSource& source, std::size_t bufferSize) {
    LineReader in(source, bufferSize);
    LoadVisitor visit;
    WalkRules(in, visit);
}

}  // namespace

void LoadRulesFromBytes(std::string_view bytes) {
    MemorySource source(bytes);
    Load(source, BufferSizeFor(bytes));
}

void LoadRules(const std::filesystem::path& dir) {
    const UniqueFd fd = OpenForReading(RequireRulesFile(dir));
    FdSource source(fd.Get());
    Load(source, kFileBufferSize);
}

void LoadRules() {
    LoadRules(std::filesystem::path("."));
}

}  // namespace rules
