// Pictures of the form files decoded ahead of time. Decoding a form's pictures at start (JPEG
// through an image plugin, image lists pixel by pixel) cost the first window as much as
// drawing it; a table made from the same bytes by the same decoders holds the result, and its
// pixels are used where they lie. A picture whose bytes are not in the table is decoded as
// before, so a stale table costs time, never a wrong picture.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

#include "controls/ImageList.h"

namespace controls::decoded {

enum class Kind : quint32 { Picture = 1, ImageList = 2 };

struct Entry {
    Kind kind = Kind::Picture;
    QByteArray source;  // the bytes as the form file holds them
    TImageList list;    // a picture: its one image, in list.images
};

// The table of entries. Throws std::invalid_argument for an image of a format the table does
// not hold (one with a colour table).
QByteArray write(const QList<Entry>& entries);

// Makes table the one looked in; it must stay where it is while the program runs (a
// resource). An empty or malformed table finds nothing.
void use(QByteArrayView table);

// What decoding source gives, when the table in use has it; its images share the table's
// pixels.
std::optional<TImageList> find(Kind kind, QByteArrayView source);

}  // namespace controls::decoded
