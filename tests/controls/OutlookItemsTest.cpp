/*
 * Checks a model of captioned groups of items with pictures, which is filled from three stored
 * values: header lines, content lines and an image list stream. Headers go in first, because
 * content markers refer to groups by number, and images last, because image i is handed to the ith
 * item already present. The tests drive the model directly, through Loaded, and through a form
 * file in which a small widget acts as owner. The owners count or record calls to Build, which
 * show when a read of images has succeeded.
 */
#include "TestIcons.h"
#include "controls/OutlookItems.h"
#include "forms/Forms.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QtEndian>

#include <utility>
#include <vector>

using controls::EListError;
using controls::EReadError;
using controls::EWriteError;
using controls::ImageList_Write;
using controls::TImageList;
using controls::TOutlookItems;
using controls::TOutlookItemsOwner;

namespace {

struct FakeOwner : TOutlookItemsOwner {
    int builds = 0;
    void Build() override { ++builds; }
};

using Group = std::pair<QString, QStringList>;
using Groups = std::vector<Group>;

// Count(0) is the number of groups and Count(g) the number of items in group g; groups and items
// are both numbered from 1.
Groups groupsOf(const TOutlookItems& m) {
    Groups groups;
    for (int g = 1; g <= m.Count(0); ++g) {
        QStringList captions;
        for (int j = 1; j <= m.Count(g); ++j) {
            captions.append(m.ItemCaption(g, j));
        }
        groups.emplace_back(m.HeaderCaption(g), captions);
    }
    return groups;
}

struct TextCase {
    const char* name;
    QByteArray headers;
    QByteArray contents;
    Groups expected;
};

class ItemsText : public ::testing::TestWithParam<TextCase> {};

// Line splitting of both values and the marker rules of Contents; writing the model and reading
// it into a fresh one must then give the same groups.
TEST_P(ItemsText, SplitsLinesAndFollowsMarkers) {
    const TextCase& c = GetParam();
    TOutlookItems model(nullptr);
    model.ReadHeaders(c.headers);
    model.ReadContents(c.contents);
    EXPECT_EQ(groupsOf(model), c.expected);

    TOutlookItems again(nullptr);
    again.ReadHeaders(model.WriteHeaders());
    again.ReadContents(model.WriteContents());
    EXPECT_EQ(groupsOf(again), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ItemsText,
    ::testing::Values(
        TextCase{"EmptyValues", "", "", {}},
        TextCase{"NoFinalBreak", "A\r\nB", "", {{"A", {}}, {"B", {}}}},
        TextCase{"LfAndCrAlone",
                 "A\nB\rC\r\rD\n\nE\r",
                 "",
                 {{"A", {}}, {"B", {}}, {"C", {}}, {"", {}}, {"D", {}}, {"", {}}, {"E", {}}}},
        TextCase{"LfCrIsTwoBreaks", "A\n\rB", "", {{"A", {}}, {"", {}}, {"B", {}}}},
        TextCase{"NoTrimming", " A \r\n\tB\r\n", "", {{" A ", {}}, {"\tB", {}}}},
        TextCase{"Latin1", "\xE9t\xE9\r\n", "0\r\n\xFF\r\n", {{"\u00E9t\u00E9", {"\u00FF"}}}},
        TextCase{"LinesBeforeFirstMarkerDropped",
                 "A\r\nB\r\n",
                 "x\r\n0\r\na\r\n",
                 {{"A", {"a"}}, {"B", {}}}},
        TextCase{"EmptyFirstGroup", "A\r\nB\r\n", "0\r\n1\r\nb\r\n", {{"A", {}}, {"B", {"b"}}}},
        TextCase{"OutOfOrderNumbersAreCaptions",
                 "A\r\nB\r\nC\r\n",
                 "0\r\n2\r\n0\r\n1\r\n",
                 {{"A", {"2", "0"}}, {"B", {}}, {"C", {}}}},
        TextCase{"NearMarkersAreCaptions",
                 "A\r\n",
                 "00\r\n 0\r\n0\r\n0 \r\n 0\r\n00\r\n+1\r\n",
                 {{"A", {"0 ", " 0", "00", "+1"}}}},
        TextCase{"EmptyCaptionKept",
                 "A\r\nB\r\n",
                 "0\r\na\r\n\r\nb\r\n1\r\n\r\n",
                 {{"A", {"a", "", "b"}}, {"B", {""}}}},
        TextCase{
            "MarkersAcrossLineEnds", "A\r\nB\r\n", "0\na\r1\r\nb", {{"A", {"a"}}, {"B", {"b"}}}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(ItemsText, WritesCrLfAfterEveryLineAndAMarkerPerGroup) {
    TOutlookItems model(nullptr);
    model.ReadHeaders("Structures\nVehicles\rAir");
    model.ReadContents("0\nWindtrap\n1\n2\nOrni");
    EXPECT_EQ(model.WriteHeaders(), "Structures\r\nVehicles\r\nAir\r\n");
    EXPECT_EQ(model.WriteContents(), "0\r\nWindtrap\r\n1\r\n2\r\nOrni\r\n");
    EXPECT_EQ(TOutlookItems(nullptr).WriteHeaders(), "");
    EXPECT_EQ(TOutlookItems(nullptr).WriteContents(), "");
}

// Markers are zero-based indexes into the headers. With A and B loaded, markers 0 and 1 find their
// group and 2 fails; with no headers the very first marker fails with index 0.
TEST(ItemsText, MarkerWithoutHeaderIsAListIndexError) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"A\r\nB\r\n", "List index out of bounds (2)"},
        {"", "List index out of bounds (0)"},
    };
    for (const auto& [headers, text] : cases) {
        TOutlookItems model(nullptr);
        model.ReadHeaders(headers);
        try {
            model.ReadContents("0\r\na\r\n1\r\n2\r\nb\r\n");
            ADD_FAILURE() << "no error for headers " << headers.constData();
        } catch (const EListError& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
}

// A model of two groups with 2 and 3 items whose pictures come from a stream of `images`.
struct Loaded {
    // Declared before the model so that it is destroyed after it and the model's owner pointer
    // stays valid.
    FakeOwner owner;
    TOutlookItems model{&owner};
    explicit Loaded(const QByteArray& stream) {
        model.ReadHeaders("Structures\r\nVehicles\r\n");
        // The empty line at the end is a real item, the third of group 2, with an empty caption.
        model.ReadContents("0\r\nWindtrap\r\nBarracks\r\n1\r\nTrike\r\nQuad\r\n\r\n");
        model.ReadImages(stream);
    }
};

TEST(ItemsAccessors, OutOfRangeNumbersGiveNothing) {
    Loaded l(testicons::stream(5, 8));
    const std::pair<int, int> outside[] = {{1, 0}, {0, 1}, {3, 1}, {1, 3}, {2, 4}};
    for (const auto& [g, i] : outside) {
        EXPECT_EQ(l.model.ItemCaption(g, i), QString()) << g << "," << i;
        EXPECT_EQ(l.model.ItemPicture(g, i), nullptr) << g << "," << i;
    }
    EXPECT_EQ(l.model.Count(3), 0);
    EXPECT_EQ(l.model.HeaderCaption(0), QString());
    EXPECT_EQ(l.model.HeaderCaption(3), QString());
    EXPECT_EQ(l.model.HeaderCaption(2), "Vehicles");
    // A null QString compares equal to an empty one, so the caption cannot tell this real item
    // from a missing one; here the non-null picture pointer does.
    EXPECT_EQ(l.model.ItemCaption(2, 3), "");
    ASSERT_NE(l.model.ItemPicture(2, 3), nullptr);
}

struct PictureCase {
    int images;
    int withPicture;  // items, in order, that get image i; the rest get an empty picture
};

class ItemsPictures : public ::testing::TestWithParam<PictureCase> {};

// The counter i runs on across both groups. With 3 images, Windtrap, Barracks and Trike get icons
// 0 to 2, while Quad and the item without a caption get a null QImage behind a non-null pointer.
// With 7 images, the last two find no item and are left out.
TEST_P(ItemsPictures, ImageIBelongsToTheIthItem) {
    const PictureCase c = GetParam();
    Loaded l(testicons::stream(c.images, 8));
    int i = 0;
    for (int g = 1; g <= 2; ++g) {
        ASSERT_EQ(l.model.Count(g), g == 1 ? 2 : 3);
        for (int j = 1; j <= l.model.Count(g); ++j, ++i) {
            const QImage* picture = l.model.ItemPicture(g, j);
            ASSERT_NE(picture, nullptr) << "item " << i;
            if (i < c.withPicture) {
                EXPECT_EQ(*picture, testicons::icon(i)) << "item " << i;
            } else {
                EXPECT_TRUE(picture->isNull()) << "item " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ItemsPictures,
                         ::testing::Values(PictureCase{5, 5}, PictureCase{3, 3}, PictureCase{7, 5},
                                           PictureCase{0, 0}));

TEST(ItemsImages, BuildFollowsOnlyASuccessfulRead) {
    Loaded l(testicons::stream(5, 8));
    EXPECT_EQ(l.owner.builds, 1);

    QByteArray broken = testicons::stream(5, 8);
    // One missing byte is enough to make the stream invalid. The failed read must neither call
    // Build nor drop the pictures already held.
    broken.chop(1);
    try {
        l.model.ReadImages(broken);
        ADD_FAILURE() << "a truncated stream was read";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Failed to read ImageList data from stream");
    }
    EXPECT_EQ(l.owner.builds, 1);
    EXPECT_EQ(*l.model.ItemPicture(1, 1), testicons::icon(0));

    TOutlookItems ownerless(nullptr);
    ownerless.ReadImages(testicons::stream(1, 4));
    EXPECT_EQ(ownerless.Count(0), 0);
}

// Writing the three values and reading them into a fresh model gives the same content, and a
// model read from a stream writes that stream's capacity back.
TEST(ItemsImages, RoundTripKeepsContentAndCapacity) {
    const std::pair<int, int> streams[] = {{5, 29}, {5, 14}, {5, 8}};
    for (const auto& [images, capacity] : streams) {
        Loaded source(testicons::stream(images, capacity));
        const QByteArray written = source.model.WriteImages();
        // Offset 6 is the capacity word of the image list header.
        EXPECT_EQ(qFromLittleEndian<quint16>(written.constData() + 6), capacity);
        EXPECT_EQ(written, testicons::stream(images, capacity));

        FakeOwner owner;
        TOutlookItems copy(&owner);
        copy.ReadHeaders(source.model.WriteHeaders());
        copy.ReadContents(source.model.WriteContents());
        copy.ReadImages(written);
        EXPECT_EQ(owner.builds, 1);
        EXPECT_EQ(groupsOf(copy), groupsOf(source.model));
        for (int g = 1; g <= 2; ++g) {
            for (int j = 1; j <= copy.Count(g); ++j) {
                ASSERT_NE(copy.ItemPicture(g, j), nullptr);
                EXPECT_EQ(*copy.ItemPicture(g, j), *source.model.ItemPicture(g, j));
            }
        }
    }
    // Five images would fit in two rows of cells, but the stored capacity decides the size: 29
    // needs 8 rows and 14 needs 4.
    EXPECT_EQ(Loaded(testicons::stream(5, 29)).model.WriteImages().size(), 102544);
    EXPECT_EQ(Loaded(testicons::stream(5, 14)).model.WriteImages().size(), 51344);
}

// An item without a picture still takes its cell, so the pictures after it stay with their
// items when the model is written and read again.
TEST(ItemsImages, EmptyPictureKeepsLaterImagesInPlace) {
    Loaded source(testicons::stream(3, 8));       // items 4 and 5 get empty pictures
    // Reading contents again adds to the groups already there, so Extra lands between Barracks and
    // Trike in item order.
    source.model.ReadContents("0\r\nExtra\r\n");  // a third item in group 1, no picture at all
    ASSERT_EQ(source.model.ItemPicture(1, 3), nullptr);

    TOutlookItems copy(nullptr);
    copy.ReadHeaders(source.model.WriteHeaders());
    copy.ReadContents(source.model.WriteContents());
    copy.ReadImages(source.model.WriteImages());
    QImage blank(32, 32, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    // Extra is the third item overall, so it takes the third cell, and icon 2 moves to the fourth
    // along with Trike. Each empty cell comes back as a fully transparent image, not as a null
    // pointer or a null image.
    const QImage expected[] = {
        testicons::icon(0), testicons::icon(1), blank, testicons::icon(2), blank, blank};
    int i = 0;
    for (int g = 1; g <= 2; ++g) {
        for (int j = 1; j <= 3; ++j, ++i) {
            ASSERT_NE(copy.ItemPicture(g, j), nullptr);
            EXPECT_EQ(*copy.ItemPicture(g, j), expected[i]) << "item " << i;
        }
    }
}

TEST(ItemsImages, TooManyItemsForAStreamIsAWriteError) {
    TImageList tiny;
    tiny.cellWidth = tiny.cellHeight = 1;
    QByteArray stream;
    ASSERT_TRUE(ImageList_Write(tiny, stream));
    TOutlookItems model(nullptr);
    model.ReadHeaders("A\r\n");
    // 65536 items, one more than the 16-bit count in the header can hold. They have no icons, but
    // each still takes a cell when written.
    model.ReadContents("0\r\n" + QByteArray("a\r\n").repeated(0x10000));
    model.ReadImages(stream);
    try {
        model.WriteImages();
        ADD_FAILURE() << "65536 images were written";
    } catch (const EWriteError& e) {
        EXPECT_STREQ(e.what(), "Failed to write ImageList data to stream");
    }
}

TEST(ItemsLists, AssignedModelsShareListsButKeepTheirOwner) {
    Loaded source(testicons::stream(5, 8));
    FakeOwner owner;
    TOutlookItems target(&owner);
    target.AssignLists(source.model);
    EXPECT_EQ(owner.builds, 0);
    EXPECT_EQ(groupsOf(target), groupsOf(source.model));
    // The pointers themselves are equal: both models refer to the very same picture, not to equal
    // copies.
    EXPECT_EQ(target.ItemPicture(1, 1), source.model.ItemPicture(1, 1));

    source.model.ReadContents("0\r\nLater\r\n");
    EXPECT_EQ(target.ItemCaption(1, 3), "Later");
    // The six images go to the shared items, so the source sees icon 2 on Later, the third item.
    // Only the owner of the model that did the read is told to build; the source's count stays at
    // the 1 it got in Loaded.
    target.ReadImages(testicons::stream(6, 8));
    EXPECT_EQ(owner.builds, 1);
    EXPECT_EQ(source.owner.builds, 1);
    EXPECT_EQ(*source.model.ItemPicture(1, 3), testicons::icon(2));
}

// A stand-in for the sidebar: the form-file properties reach its model through `Items`.
class ItemsTestBar : public QWidget, public TOutlookItemsOwner {
    Q_OBJECT
    Q_PROPERTY(TOutlookItems* Items READ items)
  public:
    explicit ItemsTestBar(QWidget* parent) : QWidget(parent) {}
    TOutlookItems* items() const { return model; }
    // Records the number of groups at the moment of the call, which shows whether the headers were
    // loaded by then.
    void Build() override { builtWith = model->Count(0); }

    TOutlookItems* model = new TOutlookItems(this, this);
    // -1 means that Build has not run; 0 would mean that it ran on a model without groups.
    int builtWith = -1;
};

// Gives the text of a form with one bar in it. The properties are listed in the order the model
// needs: groups, then items, then pictures.
QByteArray barForm(const forms::Value& headers, const forms::Value& images) {
    forms::Object bar{"Bar1", "TItemsTestBar", {}, {}, 0};
    bar.properties = {
        {"Items.Headers", headers, 0},
        {"Items.Contents", forms::Value::fromString("0\r\nWindtrap\r\n1\r\nTrike\r\nQuad\r\n"), 0},
        {"Items.Images", images, 0},
    };
    return forms::write(forms::Object{"Form1", "TItemsTestForm", {}, {bar}, 0});
}

const forms::Value kHeaders = forms::Value::fromString("Structures\r\nVehicles\r\n");

class ItemsForm : public ::testing::Test {
  protected:
    // GoogleTest runs this once, before the first test of the suite, which suits a registry shared
    // by all of them. The form class gets no factory function, since the loader is handed an
    // existing widget to fill.
    static void SetUpTestSuite() {
        forms::Registry& r = forms::Registry::global();
        r.addClass("TItemsTestForm", "TControl", {});
        r.addClass("TItemsTestBar", "TControl", [](QObject* parent) {
            return new ItemsTestBar(qobject_cast<QWidget*>(parent));
        });
        TOutlookItems::registerProperties(r, "TItemsTestBar");
    }

    // The bar ends up below root, which deletes it; the result is null if there is no Bar1.
    ItemsTestBar* load(const QByteArray& text) {
        forms::Loader(&root, "bar.dfm").load(forms::parse(text, "bar.dfm"));
        return root.findChild<ItemsTestBar*>("Bar1");
    }

    QWidget root;
};

TEST_F(ItemsForm, LoadsTheThreePropertiesAndBuildsOnce) {
    ItemsTestBar* bar = load(barForm(kHeaders, forms::Value::fromBinary(testicons::stream(3, 14))));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->builtWith, 2);
    EXPECT_EQ(bar->model->HeaderCaption(2), "Vehicles");
    EXPECT_EQ(bar->model->ItemCaption(2, 2), "Quad");
    ASSERT_NE(bar->model->ItemPicture(2, 2), nullptr);
    EXPECT_EQ(*bar->model->ItemPicture(2, 2), testicons::icon(2));
}

TEST_F(ItemsForm, RefusesValuesOfTheWrongKindAndBrokenImages) {
    const forms::Value images = forms::Value::fromBinary(testicons::stream(3, 14));
    // Each pair is headers, then images, with one of the two wrong. The last puts a zero byte
    // before a valid stream, so the signature is no longer at its start.
    const std::pair<forms::Value, forms::Value> cases[] = {
        {forms::Value::fromInteger(5), images},
        {forms::Value::fromBinary("A\r\n"), images},
        {kHeaders, forms::Value::fromString("x")},
        {kHeaders, forms::Value::fromBinary(QByteArray(1, '\0') + testicons::stream(3, 14))},
    };
    for (const auto& [headers, imagesValue] : cases) {
        // A fresh form for each case, so that findChild cannot return the bar of an earlier one.
        QWidget form;
        EXPECT_THROW(forms::Loader(&form, "bar.dfm")
                         .load(forms::parse(barForm(headers, imagesValue), "bar.dfm")),
                     forms::FormError);
        // The bar exists even though the load threw, and its Build has not run, because in no case
        // did a read of images succeed.
        const auto* bar = form.findChild<ItemsTestBar*>("Bar1");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->builtWith, -1);
    }
}

}  // namespace

#include "OutlookItemsTest.moc"
