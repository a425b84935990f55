// The main window's four sidebars: which catalogued unit each item stands for, its group and
// place, and how its icon is drawn. The captions are not kept here: an item shows its unit's
// display name from the catalogue, less the faction letter.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

#include "Artwork.h"
#include "Kinds.h"
#include "rules/Rules.h"

namespace formgen {

struct SidebarItem {
    const char* section;  // the unit's section name, as it stands in brackets in the rules file
    artwork::DrawKind draw;
    int house;      // whose colours: the page's house, or the subhouse on the Subhouses page
    int unit = -1;  // its catalogue index, which sidebars() finds from the section name
};

struct SidebarGroup {
    const char* header;
    std::vector<SidebarItem> items;
};

// A page is the faction at its place in rules::Factions(); the table names no faction itself.
struct SidebarPage {
    std::vector<SidebarGroup> groups;
    // The image list's room, which the stored stream keeps beside the icons themselves.
    int capacity;
    const rules::Faction* units = nullptr;  // the page's faction, which sidebars() fills in
};

// The pages in the order of rules::Factions(); throws std::logic_error when an item names a
// section the catalogue does not have, or the pages are not those of the factions.
const std::vector<SidebarPage>& sidebars();

// The sidebar caption of the item's unit ("Construction yard").
QString caption(const SidebarItem& item);
// The item's 32 x 32 icon.
QImage icon(const SidebarItem& item);

}  // namespace formgen
