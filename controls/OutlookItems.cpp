#include "controls/OutlookItems.h"

#include "controls/DecodedPictures.h"

namespace controls {

namespace {

// CR LF, CR alone and LF alone each end a line, so LF CR is two line ends. A final line break
// starts no further line, and an empty value has none.
QStringList splitLines(const QByteArray& value) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.append(QString::fromLatin1(value.mid(start, i - start)));
        i += (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < value.size()) {
        lines.append(QString::fromLatin1(value.mid(start)));
    }
    return lines;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines) {
        text += line.toLatin1();
        text += "\r\n";
    }
    return text;
}

}  // namespace

EListError::EListError(int index)
    : std::runtime_error(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString()) {
}

TOutlookItems::TOutlookItems(TOutlookItemsOwner* owner, QObject* parent)
    : QObject(parent),
      FHeaderList(QSharedPointer<QStringList>::create()),
      FCaptionLists(QSharedPointer<QList<QStringList>>::create()),
      FPictureLists(QSharedPointer<QList<PictureList>>::create()),
      FOutlook(owner) {}

int TOutlookItems::Count(int Group) const {
    if (Group == 0) {
        return int(FHeaderList->size());
    }
    if (Group < 1 || Group > FHeaderList->size() || Group > FCaptionLists->size()) {
        return 0;
    }
    return int(FCaptionLists->at(Group - 1).size());
}

QString TOutlookItems::HeaderCaption(int Group) const {
    if (Group < 1 || Group > FHeaderList->size()) {
        return {};
    }
    return FHeaderList->at(Group - 1);
}

QString TOutlookItems::ItemCaption(int Group, int Item) const {
    if (Group < 1 || Group > FHeaderList->size() || Group > FCaptionLists->size()) {
        return {};
    }
    const QStringList& captions = FCaptionLists->at(Group - 1);
    if (Item < 1 || Item > captions.size()) {
        return {};
    }
    return captions.at(Item - 1);
}

const QImage* TOutlookItems::ItemPicture(int Group, int Item) const {
    if (Group < 1 || Group > FHeaderList->size() || Group > FPictureLists->size()) {
        return nullptr;
    }
    const PictureList& pictures = FPictureLists->at(Group - 1);
    if (Item < 1 || Item > pictures.size()) {
        return nullptr;
    }
    return &pictures.at(Item - 1);
}

void TOutlookItems::AssignLists(const TOutlookItems& Source) {
    FHeaderList = Source.FHeaderList;
    FCaptionLists = Source.FCaptionLists;
    FPictureLists = Source.FPictureLists;
}

// Rebuilds the per-group lists rather than appending to them, so that the lists always have
// one entry per header even when a model is read twice.
void TOutlookItems::ReadHeaders(const QByteArray& value) {
    *FHeaderList = splitLines(value);
    FCaptionLists->clear();
    FPictureLists->clear();
    for (qsizetype i = 0; i < FHeaderList->size(); ++i) {
        FCaptionLists->append(QStringList());
        FPictureLists->append(PictureList());
    }
}

// Markers count up from 0 and are recognised only in that order, so an item captioned "2" in
// group 1 stays an item. A marker beyond the last header is a bad list index.
void TOutlookItems::ReadContents(const QByteArray& value) {
    int expected = 0;
    QStringList* current = nullptr;
    for (const QString& line : splitLines(value)) {
        if (line == QString::number(expected)) {
            if (expected >= FCaptionLists->size()) {
                throw EListError(expected);
            }
            current = &(*FCaptionLists)[expected];
            ++expected;
        } else if (current) {
            current->append(line);
        }
    }
}

void TOutlookItems::ReadImages(const QByteArray& stream) {
    std::optional<TImageList> list = decoded::find(decoded::Kind::ImageList, stream);
    if (!list) {
        list = ImageList_Read(stream);
    }
    if (!list) {
        throw EReadError("Failed to read ImageList data from stream");
    }
    FImageList = std::move(*list);
    ImagesToPictures(FImageList);
    if (FOutlook) {
        FOutlook->Build();
    }
}

QByteArray TOutlookItems::WriteHeaders() const {
    return joinLines(*FHeaderList);
}

QByteArray TOutlookItems::WriteContents() const {
    QStringList lines;
    for (int k = 0; k < Count(0); ++k) {
        lines.append(QString::number(k));
        for (int j = 1; j <= Count(k + 1); ++j) {
            lines.append(ItemCaption(k + 1, j));
        }
    }
    return joinLines(lines);
}

QByteArray TOutlookItems::WriteImages() const {
    FImageList.clear();
    PicturesToImages(FImageList);
    QByteArray stream;
    if (!ImageList_Write(FImageList, stream)) {
        throw EWriteError("Failed to write ImageList data to stream");
    }
    return stream;
}

// Items beyond the list's images get a null picture, which draws as nothing; images beyond
// the items are ignored. The pictures share the list's pixels (QImage copies on write), so
// neither side can change the other's.
void TOutlookItems::ImagesToPictures(const TImageList& list) {
    while (FPictureLists->size() < Count(0)) {
        FPictureLists->append(PictureList());
    }
    int i = 0;
    for (int g = 1; g <= Count(0); ++g) {
        PictureList& pictures = (*FPictureLists)[g - 1];
        pictures.clear();
        for (int j = 1; j <= Count(g); ++j) {
            pictures.append(i < list.images.size() ? list.images[i] : QImage());
            ++i;
        }
    }
}

// Image i must stay the picture of the i-th item, so an item without a picture (or with an
// empty one) still takes a cell: a fully transparent one.
void TOutlookItems::PicturesToImages(TImageList& list) const {
    QImage blank(list.cellWidth, list.cellHeight, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    for (int g = 1; g <= Count(0); ++g) {
        for (int j = 1; j <= Count(g); ++j) {
            const QImage* picture = ItemPicture(g, j);
            const bool empty = !picture || picture->isNull();
            ImageList_ReplaceIcon(list, -1, empty ? blank : *picture);
        }
    }
}

}  // namespace controls
