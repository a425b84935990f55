// The content of the main window's four sidebars: groups and item captions, page by page.
#pragma once

#include "Artwork.h"

#include <vector>

namespace formgen {

struct SidebarGroup {
    const char* header;
    std::vector<const char*> items;
};

struct SidebarPage {
    artwork::Faction faction;
    std::vector<SidebarGroup> groups;
    // The image list's room, which the stored stream keeps beside the icons themselves.
    int capacity;
};

const std::vector<SidebarPage>& Sidebars();

}  // namespace formgen
