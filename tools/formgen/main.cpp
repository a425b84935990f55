// krvn-formgen <resources-dir>: draws the artwork and writes the form files Unit1 and Unit2
// and the program's icons into the resources folder. Run by hand when the artwork or a layout
// changes; its output is committed.
#include "Artwork.h"
#include "FormTrees.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

void writeFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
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
        writeFile(dir, QStringLiteral("Unit1"), forms::write(formgen::mainWindow()));
        writeFile(dir, QStringLiteral("Unit2"), forms::write(formgen::aboutBox()));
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
