#include "EquivalentWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include <QVBoxLayout>

#include <array>

#include "rules/Rules.h"
#include "startup/Fonts.h"

namespace startbench {

namespace {

// The fonts the form files ask for; the carried faces stand in for both.
const QString kWindowFont = QStringLiteral("MS Sans Serif");
const QString kSidebarFont = QStringLiteral("Tahoma");

// What sets the faction pages apart: their sidebars' headers, the number of their banner
// picture (the emblems follow it) and their number of emblems.
struct PageShape {
    QStringList headers;
    int banner;
    int emblems;
};

const std::array<PageShape, 4> kPages{{
    {{"Structures", "Vehicles", "Infantry", "Air"}, 1, 1},
    {{"Structures", "Vehicles", "Infantry", "Air"}, 3, 1},
    {{"Structures", "Vehicles", "Infantry", "Air"}, 5, 1},
    {{"Fremen", "Ix", "Sardauker", "Guild", "Theilaxu"}, 7, 5},
}};

// The form files' pictures, as the build wrote them into this program's resources: JPEG
// pictures by the form's control names, each sidebar's icons numbered in item order.
QPixmap picture(int image, const char* form = "main") {
    return QPixmap(
        QStringLiteral(":/equivalent/%1/Image%2.jpg").arg(QLatin1String(form)).arg(image));
}

QImage icon(int sidebar, int item) {
    return QImage(QStringLiteral(":/equivalent/main/Outlook%1-%2.bmp").arg(sidebar).arg(item));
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

void addItem(QWidget* box, int row, const QString& caption, const QImage& image) {
    auto* item = new QFrame(box);
    item->setGeometry(0, 60 * row, 111, 60);
    (new Picture(image, item))->setGeometry(44, 5, 40, 40);
    auto* label = new QLabel(caption, item);
    label->setGeometry(20, 45, 89, 13);
    label->setAlignment(Qt::AlignHCenter);
}

// The strip at the right of the items with the two buttons that scroll them, at its foot.
QWidget* scrollStrip(QWidget* parent) {
    auto* strip = new QFrame(parent);
    strip->setFixedWidth(14);
    auto* foot = new QWidget(strip);
    foot->setFixedHeight(45);
    auto* up = new QToolButton(foot);
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(0, 0, 14, 23);
    auto* down = new QToolButton(foot);
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(0, 23, 14, 22);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(foot);
    return strip;
}

// Headers above and below the open group's items, the items in a box beside the scroll strip,
// all in one grid as the editor docks them.
QWidget* sidebar(const PageShape& shape, int number, const rules::Faction& faction,
                 QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setFixedWidth(129);
    bar->setFont(QFont(kSidebarFont, 8));
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    const int open = 1;
    for (int i = 0; i < shape.headers.size(); ++i) {
        // Drawn as push buttons, as the editor draws its sidebar's headers.
        auto* header = new QPushButton(shape.headers[i], bar);
        header->setFixedHeight(22);
        grid->addWidget(header, i < open ? i : i + 1, 0, 1, 2);
    }
    auto* box = new QWidget(bar);
    for (int unit = faction.first; unit <= faction.last; ++unit) {
        const int row = unit - faction.first;
        addItem(box, row, QString::fromLatin1(rules::caption(unit)), icon(number, row + 1));
    }
    grid->addWidget(box, open, 0);
    grid->addWidget(scrollStrip(bar), open, 1);
    grid->setRowStretch(open, 1);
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

QWidget* factionPage(const PageShape& shape, int number, const rules::Faction& faction) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->resize(521, 501);
    blackShape({136, 0, 375, 100}, page);
    auto* banner = new QLabel(page);
    banner->setGeometry(136, 0, 300, 24);
    banner->setPixmap(picture(shape.banner));
    for (int i = 0; i < shape.emblems; ++i) {
        auto* image = new QLabel(page);
        image->setGeometry(136 + 75 * i, 24, 75, 75);
        image->setPixmap(picture(shape.banner + 1 + i));
    }
    // Only the sidebar is laid out, down the left edge; the rest stands where it is put.
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sidebar(shape, number, faction, page));
    row->addStretch(1);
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
    image->setPixmap(picture(1, "about"));
    const char* const lines[] = {"Korvane - Ini Editor", "KRVN-IE v 0.3",
                                 "(c) 2026 Korvane - krvn-ie@korvane.example"};
    for (int i = 0; i < 3; ++i) {
        (new QLabel(QString::fromLatin1(lines[i]), about))->move(32, 144 + 24 * i);
    }
    (new QPushButton(QStringLiteral("Close"), about))->setGeometry(0, 224, 393, 25);
}

// The rules file's values, read when the window is made and kept while it lives.
class RulesValues final : public QObject {
  public:
    explicit RulesValues(QObject* parent)
        : QObject(parent), values_(rules::loadRulesFile(rules::rulesFileAt("."))) {}

  private:
    rules::RulesDocument values_;
};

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
            factionPage(kPages[i], int(i) + 1, factions[i]),
            QString::fromLatin1(factions[i].name.data(), qsizetype(factions[i].name.size())));
    }
    window.setCentralWidget(tabs);
    addStatusBar(window);
    addAboutDialog(window);
    new RulesValues(&window);
}

}  // namespace startbench
