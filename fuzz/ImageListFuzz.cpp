// The image-list stream reader over arbitrary bytes: it refuses the bytes or gives a list
// that stays within them, and that the writer stores so that reading it again gives the same
// list.
#include <cstddef>
#include <cstdint>

#include "Check.h"
#include "controls/ImageList.h"

using controls::ImageList_GetIcon;
using controls::ImageList_Read;
using controls::ImageList_Write;
using controls::TImageList;

namespace {

bool SameList(const TImageList& a, const TImageList& b) {
    return a.cellWidth == b.cellWidth && a.cellHeight == b.cellHeight && a.capacity == b.capacity &&
           a.growth == b.growth && a.images == b.images;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    qsizetype consumed = -1;
    const std::optional<TImageList> list = ImageList_Read(bytes, &consumed);
    if (!list) {
        return 0;
    }
    FUZZ_CHECK(consumed > 0 && consumed <= bytes.size());
    FUZZ_CHECK(list->images.size() <= list->capacity);
    for (qsizetype i = 0; i < list->images.size(); ++i) {
        const QImage icon = ImageList_GetIcon(*list, int(i));
        FUZZ_CHECK(icon.width() == list->cellWidth && icon.height() == list->cellHeight);
    }
    FUZZ_CHECK(ImageList_GetIcon(*list, int(list->images.size())).isNull());

    QByteArray written;
    FUZZ_CHECK(ImageList_Write(*list, written));
    qsizetype writtenConsumed = -1;
    const std::optional<TImageList> again = ImageList_Read(written, &writtenConsumed);
    FUZZ_CHECK(again && writtenConsumed == written.size());
    FUZZ_CHECK(SameList(*again, *list));
    return 0;
}
