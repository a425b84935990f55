// equivalent-pictures <main-form> <about-form> <out-dir>: writes the pictures the two form
// files hold as the picture files a hand-written program would carry, with the Qt resource
// list naming them: each JPEG as its very bytes, each sidebar icon as a BMP, uncompressed as
// the image lists hold their icons (a PNG would add inflating, which the form never asks
// for). Run by the build, so the equivalent window shows exactly the editor's pictures and
// decodes them as plain Qt code does.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>

#include "controls/ImageList.h"
#include "forms/Forms.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

class Writer {
  public:
    explicit Writer(const QDir& out) : out_(out) {}

    // form/Image1.jpg for a picture, form/Outlook1-1.bmp ... for a sidebar's icons.
    void collect(const forms::Object& object, const QString& form) {
        for (const forms::Property& property : object.properties) {
            if (property.value.kind != forms::Value::Kind::Binary) {
                continue;
            }
            if (property.name == "Picture.Data" && object.className == "TImage") {
                add(form + '/' + QString::fromLatin1(object.name) + ".jpg", property.value.bytes);
            } else if (property.name == "Items.Images") {
                addIcons(form + '/' + QString::fromLatin1(object.name), property.value.bytes);
            }
        }
        for (const forms::Object& child : object.children) {
            collect(child, form);
        }
    }

    void finish() const {
        writeFile(out_.filePath(QStringLiteral("pictures.qrc")),
                  "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/equivalent\">\n" +
                      list_ + "</qresource>\n</RCC>\n");
    }

  private:
    void add(const QString& name, const QByteArray& bytes) {
        out_.mkpath(QFileInfo(name).path());
        writeFile(out_.filePath(name), bytes);
        list_ += "<file>" + name.toUtf8() + "</file>\n";
    }

    void addIcons(const QString& stem, const QByteArray& stream) {
        const std::optional<controls::TImageList> list = controls::ImageList_Read(stream);
        if (!list) {
            throw std::runtime_error("an image list that does not read: " + stem.toStdString());
        }
        for (qsizetype i = 0; i < list->images.size(); ++i) {
            QByteArray bmp;
            QBuffer buffer(&bmp);
            if (!buffer.open(QIODevice::WriteOnly) || !list->images[i].save(&buffer, "BMP")) {
                throw std::runtime_error("an icon that does not encode: " + stem.toStdString());
            }
            add(QStringLiteral("%1-%2.bmp").arg(stem).arg(i + 1), bmp);
        }
    }

    QDir out_;
    QByteArray list_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: equivalent-pictures <main-form> <about-form> <out-dir>\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    try {
        QDir().mkpath(QString::fromLocal8Bit(argv[3]));
        Writer writer{QDir(QString::fromLocal8Bit(argv[3]))};
        for (const auto& [path, form] : {std::pair{argv[1], "main"}, std::pair{argv[2], "about"}}) {
            const QString file = QString::fromLocal8Bit(path);
            writer.collect(forms::parse(readFile(file), file), QString::fromLatin1(form));
        }
        writer.finish();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "equivalent-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
