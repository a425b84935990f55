// krvn-formgen <resources-dir>: draws the artwork and writes the form files Unit1 and Unit2,
// their pictures decoded (Pictures) and the program's icons into the resources folder. Run by
// hand when the artwork or a layout changes; its output is committed.
#include "Artwork.h"
#include "FormTrees.h"
#include "controls/DecodedPictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

void writeFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

// The pictures and image lists of the trees, decoded as the program decodes them at start.
void collectPictures(const forms::Object& object, QList<controls::decoded::Entry>& entries) {
    using controls::decoded::Kind;
    for (const forms::Property& property : object.properties) {
        const QByteArray& bytes = property.value.bytes;
        if (property.value.kind != forms::Value::Kind::Binary) {
            continue;
        }
        if (property.name == "Picture.Data" && object.className == "TImage") {
            const QImage picture = QImage::fromData(bytes, "JPG");
            if (picture.isNull()) {
                throw std::runtime_error("a picture that does not decode: " +
                                         object.name.toStdString());
            }
            entries.append({Kind::Picture, bytes, {0, 0, 0, 0, {picture}}});
        } else if (property.name == "Items.Images") {
            const std::optional<controls::TImageList> list = controls::ImageList_Read(bytes);
            if (!list) {
                throw std::runtime_error("an image list that does not read: " +
                                         object.name.toStdString());
            }
            entries.append({Kind::ImageList, bytes, *list});
        }
    }
    for (const forms::Object& child : object.children) {
        collectPictures(child, entries);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: krvn-formgen <resources-dir>\n");
        return 2;
    }
    // The pictures with text need the font database.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    try {
        const QDir dir(QString::fromLocal8Bit(argv[1]));
        const forms::Object main = formgen::mainWindow();
        const forms::Object about = formgen::aboutBox();
        writeFile(dir, QStringLiteral("Unit1"), forms::write(main));
        writeFile(dir, QStringLiteral("Unit2"), forms::write(about));
        QList<controls::decoded::Entry> pictures;
        collectPictures(main, pictures);
        collectPictures(about, pictures);
        writeFile(dir, QStringLiteral("Pictures"), controls::decoded::write(pictures));
        const QImage icon = artwork::programIcon(256);
        // The PNG for the Linux desktop, the ICO for the Windows executables' resources.
        if (!icon.save(dir.filePath(QStringLiteral("krvn-ie.png")), "PNG") ||
            !icon.save(dir.filePath(QStringLiteral("krvn-ie.ico")), "ICO")) {
            throw std::runtime_error("cannot write the program's icon");
        }
        // The desktop's other sizes, each drawn at its own size rather than scaled down from
        // the largest, so that the small ones stay sharp.
        for (const int size : {16, 32, 48, 64, 128}) {
            const QString name = QStringLiteral("krvn-ie-%1.png").arg(size);
            if (!artwork::programIcon(size).save(dir.filePath(name), "PNG")) {
                throw std::runtime_error("cannot write " + name.toStdString());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "krvn-formgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
