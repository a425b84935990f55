// The chart paints each faction in its house colour from the artwork, which keeps its own table
// in tools/: the two must not drift apart.
#include <gtest/gtest.h>

#include "Palette.h"
#include "app/ChartMarkers.h"
#include "rules/Rules.h"

// The faction pages follow the artwork's first houses: Atreides, Harkonnen, Ordos, and for the
// subhouses the sand colour of the first of them.
TEST(ChartColoursTest, EachFactionHasItsHouseColour) {
    for (int faction = 0; faction < int(rules::Factions().size()); ++faction) {
        EXPECT_EQ(app::factionColour(faction), artwork::housePalette(faction).main) << faction;
    }
}
