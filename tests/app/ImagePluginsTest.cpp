// The first window is drawn without loading an image plugin: its pictures come decoded with
// the form files, and the icons it needs are read by Qt's own PNG reader. Run in a process of
// its own, as ctest runs it: a plugin, once loaded, stays.
#include <QFile>
#include <QTabWidget>

#include "EditorFixture.h"

namespace {

std::string imagePluginsMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    QByteArray plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            plugins += line + '\n';
        }
    }
    return plugins.toStdString();
}

TEST_F(EditorTest, TheWindowsAreDrawnWithoutAnImagePlugin) {
    WriteRules(ExampleRules());
    Start();
    // Every page drawn, with its pictures, and the About box.
    auto* pages = Find<QTabWidget>("PageControl1");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        EXPECT_FALSE(form->grab().isNull());
    }
    QWidget* about = form->findChild<QWidget*>(QStringLiteral("Form2"));
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->grab().isNull());
    EXPECT_EQ(imagePluginsMapped(), "");
}

}  // namespace
