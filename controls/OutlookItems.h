// The sidebar's content: groups with header captions, item captions and item pictures, and
// its persisted form, the pseudo-properties Items.Headers, Items.Contents and Items.Images.
//
// For the sidebar class: registerProperties' readers find the model through the
// sidebar's Q_PROPERTY `Items`, as target->property("Items").value<TOutlookItems*>(), so the
// sidebar declares   Q_PROPERTY(TOutlookItems* Items READ ...)   and returns its own model.
// The registered readers throw when the target has no such property or it is empty.
#pragma once

#include "controls/ImageList.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <stdexcept>

namespace forms {
class Registry;
}

namespace controls {

// What the model needs of the sidebar that owns it: a Build that creates the sidebar's child
// controls from the model, called once the images have been read.
class TOutlookItemsOwner {
  public:
    virtual void Build() = 0;

  protected:
    ~TOutlookItemsOwner() = default;
};

// Stream error classes of the layout streaming, with their fixed texts.
class EReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// A bad list position: "List index out of bounds (%d)".
class EListError : public std::runtime_error {
  public:
    explicit EListError(int index);
};

// Groups and items are numbered from 1; 0 names none (Count(0) is the number of groups).
// Pictures are 32 x 32 icons; a null QImage is an empty icon that draws as nothing.
class TOutlookItems : public QObject {
    Q_OBJECT
  public:
    explicit TOutlookItems(TOutlookItemsOwner* owner, QObject* parent = nullptr);

    int Count(int Group) const;
    QString HeaderCaption(int Group) const;
    QString ItemCaption(int Group, int Item) const;
    // The model's own picture (callers copy it); nullptr when there is none.
    const QImage* ItemPicture(int Group, int Item) const;

    // Takes over Source's lists, the same list objects, which both models then share.
    void AssignLists(const TOutlookItems& Source);

    // Readers and writers of the persisted form. Text values are 8-bit (Latin-1) bytes.
    void ReadHeaders(const QByteArray& value);
    void ReadContents(const QByteArray& value);
    void ReadImages(const QByteArray& stream);  // then the owner's Build, on success only
    QByteArray WriteHeaders() const;
    QByteArray WriteContents() const;
    QByteArray WriteImages() const;

    // Registers Items.Headers, Items.Contents and Items.Images, in that order, as properties
    // of the form class `className` (the sidebar's) in registry.
    static void registerProperties(forms::Registry& registry, const QByteArray& className);

  private:
    using PictureList = QList<QImage>;
    QSharedPointer<QStringList> FHeaderList;
    QSharedPointer<QList<QStringList>> FCaptionLists;
    QSharedPointer<QList<PictureList>> FPictureLists;
    // Work list of ReadImages and WriteImages. Writing refills it, hence mutable; it keeps the
    // capacity of the last list read, so a model read from a stream writes that capacity back.
    mutable TImageList FImageList;
    TOutlookItemsOwner* FOutlook;

    void ImagesToPictures(const TImageList& list);
    void PicturesToImages(TImageList& list) const;
};

}  // namespace controls
