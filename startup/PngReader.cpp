// Built as a static plugin: the factory function Qt registers it by comes from moc.
#define QT_STATICPLUGIN
#include "PngReader.h"

#include <QImageIOPlugin>
#include <QImageReader>
#include <QtPlugin>

#include <memory>

namespace startup {

namespace {

// While a handler's own reader looks for a handler, the plugin claims nothing, so that the
// reader settles on Qt's built-in one.
thread_local int handing = 0;

class Handing {
  public:
    Handing() { ++handing; }
    ~Handing() { --handing; }
    Handing(const Handing&) = delete;
    Handing& operator=(const Handing&) = delete;
};

bool isPng(QIODevice* device) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return device && device->isReadable() && device->peek(signature.size()) == signature;
}

class PngHandler : public QImageIOHandler {
  public:
    bool canRead() const override {
        if (!isPng(device())) {
            return false;
        }
        setFormat("png");
        return true;
    }

    bool read(QImage* image) override {
        const Handing handing;
        return reader().read(image);
    }

    bool supportsOption(ImageOption option) const override {
        return option == Size || option == ImageFormat || option == ScaledSize;
    }

    QVariant option(ImageOption option) const override {
        const Handing handing;
        switch (option) {
            case Size:
                return reader().size();
            case ImageFormat:
                return reader().imageFormat();
            case ScaledSize:
                return reader().scaledSize();
            default:
                return {};
        }
    }

    void setOption(ImageOption option, const QVariant& value) override {
        if (option == ScaledSize) {
            reader().setScaledSize(value.toSize());
        }
    }

  private:
    QImageReader& reader() const {
        if (!reader_) {
            reader_ = std::make_unique<QImageReader>(device(), QByteArrayLiteral("png"));
            reader_->setAutoDetectImageFormat(false);
        }
        return *reader_;
    }

    mutable std::unique_ptr<QImageReader> reader_;
};

}  // namespace

class PngReaderPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "PngReader.json")
  public:
    Capabilities capabilities(QIODevice*, const QByteArray& format) const override {
        // Only PNG asked for by name: a guess from the contents is Qt's own.
        return handing == 0 && format.toLower() == "png" ? CanRead : Capabilities();
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        auto* handler = new PngHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

}  // namespace startup

#include "PngReader.moc"

void startup::readPngWithoutPlugins() {
    static const bool registered = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_PngReaderPlugin());
        return true;
    }();
    (void)registered;
}
