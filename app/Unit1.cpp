#include "Unit1.h"

#include "Modal.h"
#include "rules/Rules.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include "controls/Outlook.h"

namespace app {

namespace {

struct PageControls {
    rules::FactionRange range;
    const char* group;
    const char* cost;
    const char* buildTime;
};

constexpr std::array<PageControls, 4> pageControls{{
    {rules::kAtreidesRange, "GroupBox1", "ACost", "ABuildTime"},
    {rules::kHarkonnenRange, "GroupBox2", "HCost", "HBuildTime"},
    {rules::kOrdosRange, "GroupBox3", "OCost", "OBuildTime"},
    {rules::kSubhousesRange, "GroupBox4", "SCost", "SBuildTime"},
}};

template <typename T>
T* child(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        throw std::runtime_error(std::string("the main window has no control ") + name);
    }
    return found;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    setObjectName(QStringLiteral("Form1"));
    loadFrom(QStringLiteral(":/forms/Unit1"));
    createPages();
    nameSidebars();
    doCreate();
}

// A screen reader names a sidebar after the page it sits on: "Atreides units".
void TForm1::nameSidebars() {
    auto* pages = child<QTabWidget>(this, "PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        for (auto* outlook : pages->widget(i)->findChildren<controls::TOutlook*>()) {
            outlook->setAccessibleName(pages->tabText(i) + QStringLiteral(" units"));
        }
    }
}

void TForm1::createPages() {
    for (size_t i = 0; i < pageControls.size(); ++i) {
        const PageControls& c = pageControls[i];
        pages_[i] = std::make_unique<FactionPage>(c.range, child<QGroupBox>(this, c.group),
                                                  child<QLineEdit>(this, c.cost),
                                                  child<QLineEdit>(this, c.buildTime));
    }
}

void TForm1::FormCreate(QObject*) {
    rules::BuildCatalogue();
    rules::LoadRules();
}

void TForm1::Outlook1ItemClick(QObject*, const QString& Item) {
    page(1).ShowUnit(Item);
}
void TForm1::Outlook2ItemClick(QObject*, const QString& Item) {
    page(2).ShowUnit(Item);
}
void TForm1::Outlook3ItemClick(QObject*, const QString& Item) {
    page(3).ShowUnit(Item);
}
void TForm1::Outlook4ItemClick(QObject*, const QString& Item) {
    page(4).ShowUnit(Item);
}

void TForm1::Button1Click(QObject*) {
    page(1).Set();
}
void TForm1::Button2Click(QObject*) {
    page(1).Reset();
}
void TForm1::Button3Click(QObject*) {
    page(1).Default();
}
void TForm1::Button4Click(QObject*) {
    page(2).Set();
}
void TForm1::Button5Click(QObject*) {
    page(2).Reset();
}
void TForm1::Button6Click(QObject*) {
    page(2).Default();
}
void TForm1::Button7Click(QObject*) {
    page(3).Set();
}
void TForm1::Button8Click(QObject*) {
    page(3).Reset();
}
void TForm1::Button9Click(QObject*) {
    page(3).Default();
}
void TForm1::Button10Click(QObject*) {
    page(4).Set();
}
void TForm1::Button11Click(QObject*) {
    page(4).Reset();
}
void TForm1::Button12Click(QObject*) {
    page(4).Default();
}

void TForm1::Savefile1Click(QObject*) {
    rules::SaveRules();
}

void TForm1::Exit1Click(QObject*) {
    close();
}

void TForm1::Homepage1Click(QObject*) {
    Modal::current().openUrl(kHomePage);
}

void TForm1::About1Click(QObject*) {
    // The About box is a child window of this one, created hidden at start.
    QWidget* about = findChild<QWidget*>(QStringLiteral("Form2"), Qt::FindDirectChildrenOnly);
    if (!about) {
        return;
    }
    about->show();
    about->raise();
    about->activateWindow();
}

}  // namespace app
