// The editor starts knowing only the faces it carries; the system's fonts are read when text
// needs them. Each test runs in a process of its own, as ctest runs them: the system's fonts,
// once read, stay for the life of the process. The "system" here is a configuration of the
// folder the carried faces come from, which also holds faces the program does not carry.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGroupBox>
#include <QRawFont>
#include <QTextLayout>
#include <QTimer>

#include "EditorFixture.h"
#include "startup/Fonts.h"
#include "app/Modal.h"

namespace {

// Mathematical bold A and B: in DejaVu's math face, in neither carried face.
const QString kLacked = QString::fromUcs4(U"\U0001D400\U0001D401");
// The system face the test looks for: DejaVu's serif face, which the program does not carry.
const QString kSystemFamily = QStringLiteral("DejaVu Serif");

// For each glyph of text as drawn in font, the family of the face it is drawn from; an empty
// name for a character no face known has.
QStringList facesDrawing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            faces.append(glyph == 0 ? QString() : run.rawFont().familyName());
        }
    }
    return faces;
}

bool systemFontsKnown() {
    return QFontDatabase::families().contains(kSystemFamily);
}

class FontsTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(fontDir.isValid());
        QFile config(fontDir.filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // With a desktop's usual rendering settings, which the carried-only configuration has.
        config.write("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" KRVN_DEJAVU_DIR
                     "</dir>\n<cachedir>" +
                     QFile::encodeName(fontDir.path()) +
                     "</cachedir>\n<match target=\"pattern\">\n"
                     "<edit name=\"antialias\"><bool>true</bool></edit>\n"
                     "<edit name=\"hintstyle\"><const>hintslight</const></edit>\n"
                     "<edit name=\"lcdfilter\"><const>lcddefault</const></edit>\n"
                     "</match>\n</fontconfig>\n");
        config.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
        WriteRules(ExampleRules());
        Start();
    }
    void TearDown() override {
        EditorTest::TearDown();
        qunsetenv("FONTCONFIG_FILE");
    }

    QTemporaryDir fontDir;
};

TEST_F(FontsTest, TextTheCarriedFacesLackFindsASystemFaceWhenItIsShown) {
    const QFont font = Find<QGroupBox>("GroupBox1")->font();
    ASSERT_FALSE(systemFontsKnown());
    EXPECT_TRUE(facesDrawing(kLacked, font).contains(QString()));
    const QImage before = form->grab().toImage();

    // Text the carried faces have every character of, a file name in Latin, Greek or Cyrillic
    // letters, leaves the system's fonts unread.
    app::messageBox(QMessageBox::Critical, QStringLiteral("Caption"),
                    QStringLiteral("Could not read Übersicht-Σύνοψη-Обзор.txt"), QString(),
                    form.get());
    EXPECT_FALSE(systemFontsKnown());

    app::messageBox(QMessageBox::Critical, QStringLiteral("Caption"),
                    QStringLiteral("Could not read %1.txt").arg(kLacked), QString(), form.get());
    EXPECT_TRUE(systemFontsKnown());
    const QStringList faces = facesDrawing(kLacked, font);
    EXPECT_FALSE(faces.contains(QString())) << faces.join(u',').toStdString();
    // The windows keep the carried faces, and their look.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu LGC Sans"));
    EXPECT_EQ(form->grab().toImage(), before);
}

TEST_F(FontsTest, TheRecentFilesMenuFindsASystemFaceForAFileName) {
    ASSERT_FALSE(systemFontsKnown());
    startup::useFontsFor(QStringLiteral("/home/user/Rules.txt"));
    EXPECT_FALSE(systemFontsKnown());
    startup::useFontsFor(QStringLiteral("/home/%1/Rules.txt").arg(kLacked));
    EXPECT_TRUE(systemFontsKnown());
}

// The carried faces are cut down to Latin, Greek and Cyrillic: a name in a script the whole
// face has, Hebrew here, is drawn from the system's copy of the whole face.
TEST_F(FontsTest, AScriptLeftOutOfTheCarriedFacesIsDrawnFromTheSystem) {
    const QString hebrew = QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD");
    const QFont font = Find<QGroupBox>("GroupBox1")->font();
    ASSERT_FALSE(systemFontsKnown());
    startup::useFontsFor(QStringLiteral("/home/%1/Rules.txt").arg(hebrew));
    EXPECT_TRUE(systemFontsKnown());
    const QStringList faces = facesDrawing(hebrew, font);
    EXPECT_EQ(faces, QStringList(4, QStringLiteral("DejaVu Sans")))
        << faces.join(u',').toStdString();
}

// The real dialog, closed as soon as it shows.
template <typename Ask>
QString closedAtOnce(Ask ask) {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->close();
        }
    });
    closer.start(10);
    return ask(app::Modal());
}

TEST_F(FontsTest, TheOpenDialogListsNamesWithTheSystemFonts) {
    ASSERT_FALSE(systemFontsKnown());
    EXPECT_TRUE(closedAtOnce([this](app::Modal real) {
                    return real.openFileName(form.get(), QStringLiteral("Open"), dir.path(),
                                             QString());
                }).isEmpty());
    EXPECT_TRUE(systemFontsKnown());
}

TEST_F(FontsTest, TheSaveDialogListsNamesWithTheSystemFonts) {
    ASSERT_FALSE(systemFontsKnown());
    EXPECT_TRUE(closedAtOnce([this](app::Modal real) {
                    return real.saveFileName(form.get(), QStringLiteral("Save as"),
                                             dir.filePath(QStringLiteral("Rules.txt")), QString());
                }).isEmpty());
    EXPECT_TRUE(systemFontsKnown());
}

}  // namespace
