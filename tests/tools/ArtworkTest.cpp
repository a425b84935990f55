// The drawn artwork: the sizes the windows' layouts expect, opaque icons, and item icons a user
// can tell apart on every page.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <set>
#include <string>
#include <vector>

#include "Artwork.h"
#include "Sidebars.h"
#include "rules/Rules.h"

namespace {

// Checks drawn pictures by their size, format and pixels, with no stored reference images. The
// sidebars are flattened into one list of items, each kept with its page number, and the icon
// tests draw from that list through IconOf and name a failing item through Describe. Items are
// held by pointer and not copied, so the pages they come from must outlive the list. The remaining
// tests call the artwork functions directly, by emblem number or by faction index, which counts
// from 0 where page numbers count from 1.
struct PageItem {
    int page;  // 1.., in the order of rules::Factions()
    const formgen::SidebarItem* item;
};

// Every item of every sidebar, in sidebar order.
std::vector<PageItem> AllItems() {
    std::vector<PageItem> items;
    int page = 1;
    for (const formgen::SidebarPage& sidebar : formgen::sidebars()) {
        for (const formgen::SidebarGroup& group : sidebar.groups) {
            for (const formgen::SidebarItem& item : group.items) {
                items.push_back({page, &item});
            }
        }
        // Counts a page even when it added no items, so the number stays tied to the page's place
        // among the sidebars.
        ++page;
    }
    return items;
}

QImage IconOf(const PageItem& item) {
    return formgen::icon(*item.item);
}

// Stops at the first pixel whose alpha is not 255. An image without pixels passes, so the caller
// checks the size as well.
bool FullyOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 255) {
                return false;
            }
        }
    }
    return true;
}

QString Describe(const PageItem& item) {
    // The caption goes in last, so a percent sign and digit inside it are not taken for a place to
    // fill.
    return QString("page %1, \"%2\"").arg(item.page).arg(formgen::caption(*item.item));
}

TEST(ArtworkTest, PicturesHaveTheSizesTheLayoutsUse) {
    struct Row {
        std::string what;
        QImage image;
        QSize size;
    };
    std::vector<Row> rows = {
        {"emblem 0", artwork::emblem(0), {75, 75}},
        {"emblem 7", artwork::emblem(7), {75, 75}},
        {"about", artwork::aboutPicture(), {400, 115}},
        {"program icon 256", artwork::programIcon(256), {256, 256}},
        {"program icon 48", artwork::programIcon(48), {48, 48}},
        {"item icon", artwork::itemIcon(artwork::apc, 2), {32, 32}},
    };
    for (std::size_t i = 0; i < rules::Factions().size(); ++i) {
        // Banners are looked up by the faction's index, so a new faction is covered without a new
        // row.
        rows.push_back({"banner " + std::string(rules::Factions()[i].name),
                        artwork::banner(int(i)),
                        {300, 24}});
    }
    for (const Row& row : rows) {
        EXPECT_EQ(row.image.size(), row.size) << row.what;
        EXPECT_EQ(row.image.format(), QImage::Format_ARGB32) << row.what;
    }
}

TEST(ArtworkTest, EveryItemIconIsOpaque) {
    for (const PageItem& item : AllItems()) {
        const QImage icon = IconOf(item);
        EXPECT_EQ(icon.size(), QSize(32, 32)) << Describe(item).toStdString();
        EXPECT_TRUE(FullyOpaque(icon)) << Describe(item).toStdString();
    }
}

TEST(ArtworkTest, AllItemIconsArePairwiseDifferent) {
    const std::vector<PageItem> items = AllItems();
    std::vector<QImage> icons;
    for (const PageItem& item : items) {
        // Drawn once each and in the order of items, so one index serves both lists below.
        icons.push_back(IconOf(item));
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Starting past i compares each pair once and no icon with itself: 4 icons give 6
        // comparisons. Pairs from different pages are included.
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            EXPECT_TRUE(icons[i] != icons[j])
                << Describe(items[i]).toStdString() << " vs " << Describe(items[j]).toStdString();
        }
    }
}

TEST(ArtworkTest, DrawingIsRepeatableAndEmblemsAndBannersDiffer) {
    // The resources are rebuilt from these drawings, so a second run must give the same bytes.
    EXPECT_EQ(artwork::aboutPicture(), artwork::aboutPicture());
    EXPECT_EQ(artwork::programIcon(64), artwork::programIcon(64));
    EXPECT_EQ(artwork::itemIcon(artwork::kobra, 2), artwork::itemIcon(artwork::kobra, 2));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(artwork::emblem(i), artwork::emblem(i)) << i;
        for (int j = i + 1; j < 8; ++j) {
            EXPECT_TRUE(artwork::emblem(i) != artwork::emblem(j)) << i << " vs " << j;
        }
    }
    const int pages = int(rules::Factions().size());
    for (int i = 0; i < pages; ++i) {
        for (int j = i + 1; j < pages; ++j) {
            EXPECT_TRUE(artwork::banner(i) != artwork::banner(j)) << i << " vs " << j;
        }
    }
}

// Each page's head shows drawn emblems (not the plain picture of no emblem), and no emblem
// stands on two pages or twice on one.
TEST(ArtworkTest, EveryPageShowsDrawnEmblemsEachOnce) {
    const QImage none = artwork::emblem(-1);
    // Kept across all pages: a second insert of the same number fails, whether it came from this
    // page or an earlier one.
    std::set<int> shown;
    for (std::size_t i = 0; i < rules::Factions().size(); ++i) {
        for (int emblem : artwork::emblems(int(i))) {
            EXPECT_TRUE(artwork::emblem(emblem) != none)
                << rules::Factions()[i].name << " " << emblem;
            EXPECT_TRUE(shown.insert(emblem).second) << rules::Factions()[i].name << " " << emblem;
        }
    }
}

}  // namespace
