// The main window's sidebar table against the unit catalogue, whose display names it shows.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Sidebars.h"
#include "rules/Rules.h"

namespace {

// Every catalogued unit has exactly one item, on its own faction's page, and no item stands for
// a unit of another faction: otherwise a unit could not be edited, or one icon would edit two.
TEST(Sidebars, EveryCataloguedUnitAppearsInItsFactionsSidebarExactlyOnce) {
    const std::vector<formgen::SidebarPage>& pages = formgen::sidebars();
    ASSERT_EQ(pages.size(), rules::Factions().size());
    std::map<int, int> seen;  // catalogue index -> items standing for it
    for (const formgen::SidebarPage& page : pages) {
        for (const formgen::SidebarGroup& group : page.groups) {
            for (const formgen::SidebarItem& item : group.items) {
                SCOPED_TRACE(item.section);
                EXPECT_GE(item.unit, page.units->first);
                EXPECT_LE(item.unit, page.units->last);
                ++seen[item.unit];
            }
        }
    }
    for (int unit = 0; unit < int(rules::UnitCatalogue.size()); ++unit) {
        EXPECT_EQ(seen[unit], 1) << rules::UnitCatalogue[size_t(unit)].DisplayName;
    }
    EXPECT_EQ(seen.size(), rules::UnitCatalogue.size());
}

}  // namespace
