#include "EquivalentWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>

#include <array>

#include "rules/Rules.h"
#include "startup/Fonts.h"

namespace startbench {

namespace {

// The fonts the form files ask for; the carried faces stand in for both.
const QString kWindowFont = QStringLiteral("MS Sans Serif");
const QString kSidebarFont = QStringLiteral("Tahoma");

// What sets the faction pages apart: their sidebars' headers and their number of pictures
// beside the banner.
struct PageShape {
    QStringList headers;
    int pictures;
};

const std::array<PageShape, 4> kPages{{
    {{"Structures", "Vehicles", "Infantry", "Air"}, 1},
    {{"Structures", "Vehicles", "Infantry", "Air"}, 1},
    {{"Structures", "Vehicles", "Infantry", "Air"}, 1},
    {{"Fremen", "Ix", "Sardauker", "Guild", "Theilaxu"}, 5},
}};

QPixmap picture(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// A unit's picture in the sidebar, painted by hand as a flat image control would.
class Picture final : public QWidget {
  public:
    Picture(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage((width() - image_.width()) / 2, (height() - image_.height()) / 2, image_);
    }

  private:
    QImage image_;
};

QWidget* blackShape(QRect where, QWidget* parent) {
    auto* shape = new QWidget(parent);
    shape->setGeometry(where);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, Qt::black);
    shape->setPalette(palette);
    return shape;
}

void addItem(QWidget* box, int row, const QString& caption) {
    auto* item = new QFrame(box);
    item->setGeometry(0, 60 * row, 111, 60);
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(0x60 + 3 * row, 0x50, 0x30));
    (new Picture(image, item))->setGeometry(44, 5, 40, 40);
    auto* label = new QLabel(caption, item);
    label->setGeometry(20, 45, 89, 13);
    label->setAlignment(Qt::AlignHCenter);
}

// Headers above and below the open group's items, the items in a box and two buttons that
// scroll it.
QWidget* sidebar(const PageShape& shape, const rules::Faction& faction, QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setGeometry(0, 0, 129, 501);
    bar->setFont(QFont(kSidebarFont, 8));
    const int below = int(shape.headers.size()) - 1;
    for (int i = 0; i < shape.headers.size(); ++i) {
        // Drawn as push buttons, as the editor draws its sidebar's headers.
        auto* header = new QPushButton(shape.headers[i], bar);
        header->setGeometry(2, i == 0 ? 2 : 501 - 24 - 22 * (below - i), 125, 22);
    }
    auto* box = new QWidget(bar);
    box->setGeometry(2, 24, 111, 409);
    for (int unit = faction.first; unit <= faction.last; ++unit) {
        addItem(box, unit - faction.first, QString::fromLatin1(rules::caption(unit)));
    }
    auto* strip = new QFrame(bar);
    strip->setGeometry(113, 24, 14, 409);
    auto* up = new QToolButton(strip);
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(0, 364, 14, 23);
    auto* down = new QToolButton(strip);
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(0, 387, 14, 22);
    return bar;
}

QGroupBox* valuesBox(QWidget* parent) {
    auto* group = new QGroupBox(parent);
    group->setGeometry(136, 104, 377, 393);
    (new QLabel(QStringLiteral("Cost:"), group))->move(16, 24);
    (new QLabel(QStringLiteral("Buildtime:"), group))->move(16, 48);
    (new QLineEdit(group))->setGeometry(112, 24, 121, 21);
    (new QLineEdit(group))->setGeometry(112, 48, 121, 21);
    const char* const buttons[] = {"Set", "Reset", "Default"};
    for (int i = 0; i < 3; ++i) {
        (new QPushButton(QString::fromLatin1(buttons[i]), group))
            ->setGeometry(288 - 80 * i, 360, 75, 25);
    }
    return group;
}

QWidget* factionPage(const PageShape& shape, const rules::Faction& faction) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->resize(521, 501);
    blackShape({136, 0, 375, 100}, page);
    auto* banner = new QLabel(page);
    banner->setGeometry(136, 0, 300, 24);
    banner->setPixmap(picture(300, 24, QColor(0x90, 0x70, 0x40)));
    for (int i = 0; i < shape.pictures; ++i) {
        auto* image = new QLabel(page);
        image->setGeometry(136 + 75 * i, 24, 75, 75);
        image->setPixmap(picture(75, 75, QColor(0x70, 0x60 + 8 * i, 0x40)));
    }
    sidebar(shape, faction, page);
    valuesBox(page);
    scroll->setWidget(page);
    return scroll;
}

void addMenus(QMenuBar* bar) {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."))->setShortcut(QKeySequence::Open);
    file->addAction(QStringLiteral("&Save file"))->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("Save &as..."))->setShortcut(QKeySequence::SaveAs);
    file->addMenu(QStringLiteral("&Recent files"));
    file->addAction(QStringLiteral("Re&vert to saved"));
    file->addAction(QStringLiteral("E&xit"));
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"))->setShortcut(QKeySequence::Undo);
    edit->addAction(QStringLiteral("&Redo"))->setShortcut(QKeySequence::Redo);
    edit->addAction(QStringLiteral("&Find unit..."))->setShortcut(QKeySequence::Find);
    edit->addAction(QStringLiteral("Re&view changes..."));
    bar->addMenu(QStringLiteral("&View"))->addAction(QStringLiteral("&All units"));
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Homepage"));
    help->addAction(QStringLiteral("&About"));
}

void addStatusBar(QMainWindow& window) {
    QStatusBar* status = window.statusBar();
    status->addWidget(new QLabel(status), 1);
    status->addPermanentWidget(new QLabel(status));
}

// Hidden until asked for, as the editor's About box.
void addAboutDialog(QMainWindow& window) {
    auto* about = new QDialog(&window);
    about->resize(392, 250);
    blackShape({-8, 0, 401, 249}, about);
    auto* image = new QLabel(about);
    image->setGeometry(0, 0, 400, 115);
    image->setPixmap(picture(400, 115, QColor(0x30, 0x30, 0x50)));
    const char* const lines[] = {"Korvane - Ini Editor", "KRVN-IE v 0.3",
                                 "(c) 2026 Korvane - krvn-ie@korvane.example"};
    for (int i = 0; i < 3; ++i) {
        (new QLabel(QString::fromLatin1(lines[i]), about))->move(32, 144 + 24 * i);
    }
    (new QPushButton(QStringLiteral("Close"), about))->setGeometry(0, 224, 393, 25);
}

}  // namespace

void useEquivalentFonts() {
    startup::useCarriedFonts();
    QApplication::setFont(QFont(kWindowFont, 8));
}

void buildEquivalentWindow(QMainWindow& window) {
    window.resize(535, 574);
    addMenus(window.menuBar());
    auto* tabs = new QTabWidget(&window);
    const auto factions = rules::Factions();
    for (std::size_t i = 0; i < kPages.size() && i < factions.size(); ++i) {
        tabs->addTab(
            factionPage(kPages[i], factions[i]),
            QString::fromLatin1(factions[i].name.data(), qsizetype(factions[i].name.size())));
    }
    window.setCentralWidget(tabs);
    addStatusBar(window);
    addAboutDialog(window);
}

}  // namespace startbench
