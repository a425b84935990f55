#include "Unit1.h"

#include "Baseline.h"
#include "ChangesFiles.h"
#include "ErrorBox.h"
#include "FindUnitBox.h"
#include "LineFeedWords.h"
#include "Modal.h"
#include "RecentFiles.h"
#include "RememberedBaselines.h"
#include "ReviewDialog.h"
#include "StatusLine.h"
#include "UnitsWindow.h"
#include "rules/Rules.h"
#include "startup/Fonts.h"
#include "stdcontrols/StdControls.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QUndoStack>

#include <algorithm>
#include <system_error>

#include "controls/Outlook.h"
#include "controls/OutlookItems.h"

namespace app {

namespace {

// The controls of the editing group of each faction page, named after the page's number and
// its faction's letter: GroupBox2, HCost, HBuildTime (the faction's letter and the value's key)
// and Button4 (its Set) on the second page.
struct PageControls {
    QString group;
    rules::PerField<QString> fields;
    QString set;
};

PageControls pageControls(std::size_t index) {
    const QChar letter = QLatin1Char(rules::Factions()[index].letter);
    const int number = int(index) + 1;
    PageControls controls{QStringLiteral("GroupBox%1").arg(number),
                          {},
                          QStringLiteral("Button%1").arg(3 * number - 2)};
    for (const rules::FieldInfo& field : rules::kFields) {
        controls.fields[rules::fieldIndex(field.id)] = letter + QString::fromLatin1(field.key);
    }
    return controls;
}

template <typename T>
T* child(const stdcontrols::TForm* form, const QString& name) {
    T* found = qobject_cast<T*>(form->control(name));
    if (!found) {
        throw std::runtime_error("the main window has no control " + name.toStdString());
    }
    return found;
}

}  // namespace

TForm1::TForm1(std::optional<std::filesystem::path> rulesPath, QWidget* parent)
    : stdcontrols::TForm(parent),
      document_(new Document(rulesPath ? EditedFile(*rulesPath) : EditedFile(), this)) {
    setObjectName(QStringLiteral("Form1"));
    loadFrom(QStringLiteral(":/forms/Unit1"));
    caption_ = windowTitle();
    createPages();
    setUpStatusBar();
    keepEditingGroupsReachable();
    nameSidebars();
    followDocument();
    setUpEditMenu();
    setUpRecentFiles();
    setUpViewMenu();
    setUpBaselineMenu();
    setUpChangesFiles();
    doCreate();
    showRulesFile();
}

void TForm1::followDocument() {
    connect(document_, &Document::modifiedChanged, this, &QWidget::setWindowModified);
    // The status bar is made only for a first message: the window's designed size has none,
    // so the window grows by it and the pages keep their room.
    connect(document_, &Document::notice, this, &TForm1::showNotice);
    for (FactionPage* page : pages_) {
        connect(page, &FactionPage::notice, this, &TForm1::showNotice);
    }
}

void TForm1::showNotice(const QString& text) {
    statusLine_->setMessage(text);
}

// The status bar is there from the start, below the pages' designed room, so that the window
// never grows when a first message comes. A message tells what just happened and gives way to
// the next change; how many values are not saved stands at its right all the time.
void TForm1::setUpStatusBar() {
    statusLine_ = new StatusLine(statusBar());
    statusBar()->addWidget(statusLine_, 1);
    auto* unsaved = new UnsavedCount(statusBar());
    statusBar()->addPermanentWidget(unsaved);
    growBelow(statusBar()->sizeHint().height());
    connect(document_, &Document::unitChanged, statusLine_,
            [this] { statusLine_->setMessage({}); });
    connect(document_, &Document::unsavedCountChanged, unsaved, &UnsavedCount::setCount);
    connect(unsaved, &UnsavedCount::clicked, this,
            [this] { guarded([this] { reviewChanges(); }); });
}

void TForm1::keepTyping() {
    const int shown = child<QTabWidget>(this, QStringLiteral("PageControl1"))->currentIndex();
    if (shown >= 0 && size_t(shown) < pages_.size()) {
        pages_[size_t(shown)]->keepTyping();
    }
}

// The menu commands name the step they undo or redo: "Undo Set Windtrap cost". Their state and
// text follow the undo stack's own signals.
void TForm1::setUpEditMenu() {
    QUndoStack* undo = document_->undoStack();
    auto* undoAction = child<QAction>(this, QStringLiteral("Undo1"));
    auto* redoAction = child<QAction>(this, QStringLiteral("Redo1"));
    redoAction->setShortcuts({redoAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const QString undoCaption = undoAction->text();
    const QString redoCaption = redoAction->text();
    auto named = [](const QString& caption, const QString& step) {
        return step.isEmpty() ? caption : caption + u' ' + step;
    };
    connect(undo, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(undo, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    connect(undo, &QUndoStack::undoTextChanged, undoAction,
            [=](const QString& step) { undoAction->setText(named(undoCaption, step)); });
    connect(undo, &QUndoStack::redoTextChanged, redoAction,
            [=](const QString& step) { redoAction->setText(named(redoCaption, step)); });
    undoAction->setEnabled(undo->canUndo());
    redoAction->setEnabled(undo->canRedo());
    undoAction->setText(named(undoCaption, undo->undoText()));
    redoAction->setText(named(redoCaption, undo->redoText()));
}

// File > Recent files lists the last rules files opened; it is made here, before Exit, since
// its entries change as files are opened.
void TForm1::setUpRecentFiles() {
    auto* exit = child<QAction>(this, QStringLiteral("Exit1"));
    auto* fileMenu = qobject_cast<QMenu*>(exit->parent());
    auto* recent = new QMenu(QStringLiteral("&Recent files"), fileMenu);
    recent->setObjectName(QStringLiteral("Recentfiles1"));
    fileMenu->insertMenu(exit, recent);
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        for (const std::filesystem::path& file : RecentFiles::list()) {
            const QString shown = toReadableText(file);
            startup::useFontsFor(shown);
            recent->addAction(shown, this, [this, file] { guarded([&] { openRules(file); }); });
        }
        recent->setEnabled(!recent->isEmpty());
    });
}

// View > All units, between Edit and Help; its window is made the first time it is asked for,
// so that the start does not pay for it.
void TForm1::setUpViewMenu() {
    auto* help = child<QMenu>(this, QStringLiteral("Help1"));
    auto* view = new QMenu(QStringLiteral("&View"), menuBar());
    view->setObjectName(QStringLiteral("View1"));
    menuBar()->insertMenu(help->menuAction(), view);
    // Edit > Find unit..., after the form file's Undo and Redo.
    auto* edit = qobject_cast<QMenu*>(child<QAction>(this, QStringLiteral("Redo1"))->parent());
    QAction* find = edit->addAction(QStringLiteral("&Find unit..."));
    find->setObjectName(QStringLiteral("Findunit1"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        if (!findUnit_) {
            findUnit_ = new FindUnitBox(this);
            connect(findUnit_, &FindUnitBox::unitChosen, this, &TForm1::showUnitOnPage);
        }
        findUnit_->open();
    });
    QAction* review = edit->addAction(QStringLiteral("Re&view changes..."));
    review->setObjectName(QStringLiteral("Reviewchanges1"));
    connect(review, &QAction::triggered, this, [this] { guarded([this] { reviewChanges(); }); });
    // File > Revert to saved, after Save as.
    auto* saveAs = child<QAction>(this, QStringLiteral("Saveas1"));
    auto* fileMenu = qobject_cast<QMenu*>(saveAs->parent());
    QAction* revert = new QAction(QStringLiteral("Re&vert to saved"), fileMenu);
    revert->setObjectName(QStringLiteral("Revert1"));
    const QList<QAction*> fileActions = fileMenu->actions();
    const qsizetype after = fileActions.indexOf(saveAs);
    fileMenu->insertAction(after + 1 < fileActions.size() ? fileActions[after + 1] : nullptr,
                           revert);
    revert->setEnabled(document_->isModified());
    connect(document_, &Document::modifiedChanged, revert, &QAction::setEnabled);
    connect(revert, &QAction::triggered, this,
            [this] { guarded([this] { document_->revertToSaved(); }); });
    QAction* all = view->addAction(QStringLiteral("&All units"));
    all->setObjectName(QStringLiteral("Allunits1"));
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(all, &QAction::triggered, this, [this] { guarded([this] { Allunits1Click(this); }); });
    for (FactionPage* page : pages_) {
        connect(page, &FactionPage::unitShown, this, [this](int unit) {
            if (unitsWindow_) {
                unitsWindow_->showUnit(unit);
            }
        });
    }
}

std::vector<QString> TForm1::unitGroups() const {
    std::vector<QString> groups(rules::UnitCatalogue.size());
    for (std::size_t page = 0; page < rules::Factions().size(); ++page) {
        const rules::Faction& faction = rules::Factions()[page];
        const auto* outlook =
            qobject_cast<controls::TOutlook*>(control(QStringLiteral("Outlook%1").arg(page + 1)));
        const controls::TOutlookItems* items = outlook ? outlook->Items() : nullptr;
        for (int group = 1; items && group <= items->Count(0); ++group) {
            for (int item = 1; item <= items->Count(group); ++item) {
                const std::string caption =
                    items->ItemCaption(group, item).toLatin1().toStdString();
                for (int unit = faction.first; unit <= faction.last; ++unit) {
                    if (rules::caption(unit) == caption) {
                        groups[std::size_t(unit)] = items->HeaderCaption(group);
                    }
                }
            }
        }
    }
    return groups;
}

void TForm1::showUnitOnPage(int unit) {
    const rules::Faction& faction = rules::factionOf(unit);
    const int page = int(&faction - rules::Factions().data()) + 1;
    child<QTabWidget>(this, QStringLiteral("PageControl1"))->setCurrentIndex(page - 1);
    auto* outlook = child<controls::TOutlook>(this, QStringLiteral("Outlook%1").arg(page));
    const controls::TOutlookItems* items = outlook->Items();
    const QString caption =
        QString::fromLatin1(rules::caption(unit).data(), qsizetype(rules::caption(unit).size()));
    for (int group = 1; group <= items->Count(0); ++group) {
        for (int item = 1; item <= items->Count(group); ++item) {
            if (items->ItemCaption(group, item) == caption) {
                outlook->showItem(group, item);
            }
        }
    }
    this->page(page).ShowUnit(caption);
}

// File > Export changes... and Import changes..., after Revert to saved.
void TForm1::setUpChangesFiles() {
    auto* revert = child<QAction>(this, QStringLiteral("Revert1"));
    auto* fileMenu = qobject_cast<QMenu*>(revert->parent());
    const QList<QAction*> fileActions = fileMenu->actions();
    const qsizetype after = fileActions.indexOf(revert);
    new ChangesFiles(
        *document_, fileMenu, after + 1 < fileActions.size() ? fileActions[after + 1] : nullptr,
        this, [this] { keepTyping(); }, [this](const QString& text) { showNotice(text); });
}

void TForm1::reviewChanges() {
    ReviewDialog review(
        *document_, [this] { Savefile1Click(this); }, this);
    review.exec();
}

// File > Compare with... and Close baseline, before Recent files.
void TForm1::setUpBaselineMenu() {
    auto* recent = child<QMenu>(this, QStringLiteral("Recentfiles1"));
    auto* fileMenu = qobject_cast<QMenu*>(recent->parent());
    auto* compare = new QAction(QStringLiteral("Co&mpare with..."), fileMenu);
    compare->setObjectName(QStringLiteral("Comparewith1"));
    auto* close = new QAction(QStringLiteral("Close &baseline"), fileMenu);
    close->setObjectName(QStringLiteral("Closebaseline1"));
    close->setEnabled(false);
    fileMenu->insertActions(recent->menuAction(), {compare, close});
    const Baseline& baseline = document_->baseline();
    connect(&baseline, &Baseline::changed, close,
            [close, &baseline] { close->setEnabled(baseline.isOpen()); });
    connect(&baseline, &Baseline::notice, this, &TForm1::showNotice);
    connect(compare, &QAction::triggered, this, [this] { guarded([this] { compareWith(); }); });
    connect(close, &QAction::triggered, this, &TForm1::closeBaseline);
}

void TForm1::compareWith() {
    const std::filesystem::path& current = document_->baseline().file();
    const QString chosen = Modal::current().openFileName(
        this, QStringLiteral("Compare with rules file"),
        toQString(current.empty() ? document_->file().folder() : current.parent_path()),
        QStringLiteral("Rules files (*.txt *.TXT);;All files (*)"));
    if (!chosen.isEmpty()) {
        openBaseline(toPath(chosen));
    }
}

void TForm1::openBaseline(const std::filesystem::path& file) {
    Baseline& baseline = document_->baseline();
    baseline.open(file, document_->values().file());
    RememberedBaselines::remember(document_->values().file(), baseline.file());
    showNotice(QStringLiteral("Comparing with the baseline %1")
                   .arg(QDir::toNativeSeparators(toReadableText(baseline.file()))));
}

void TForm1::closeBaseline() {
    document_->baseline().close();
    RememberedBaselines::remember(document_->values().file(), std::nullopt);
    showNotice(QStringLiteral("No baseline to compare with"));
}

void TForm1::followBaseline() {
    const std::filesystem::path& edited = document_->values().file();
    if (std::optional<std::filesystem::path> asked = std::exchange(baselineAsked_, std::nullopt)) {
        openBaseline(*asked);
        return;
    }
    const std::optional<std::filesystem::path> remembered = RememberedBaselines::of(edited);
    if (!remembered || document_->baseline().isOpen()) {
        return;
    }
    try {
        document_->baseline().open(*remembered, edited);
    } catch (...) {
        // Said once: the next start goes without it.
        RememberedBaselines::remember(edited, std::nullopt);
        throw;
    }
    // After what the load had to say, which stays.
    const QString said = statusLine_->message();
    const QString text =
        QStringLiteral(
            "Comparing with the baseline %1, as last time; File > Close baseline ends it")
            .arg(QDir::toNativeSeparators(toReadableText(*remembered)));
    showNotice(said.isEmpty() ? text : said + QStringLiteral("; ") + text);
}

void TForm1::Allunits1Click(QObject*) {
    if (!unitsWindow_) {
        unitsWindow_ = new UnitsWindow(*document_, unitGroups(), this);
        connect(unitsWindow_, &UnitsWindow::unitChosen, this, &TForm1::showUnitOnPage);
    }
    unitsWindow_->show();
    unitsWindow_->raise();
    unitsWindow_->activateWindow();
}

// A screen reader names a sidebar after the page it sits on: "Atreides units".
void TForm1::nameSidebars() {
    auto* pages = child<QTabWidget>(this, QStringLiteral("PageControl1"));
    for (int i = 0; i < pages->count(); ++i) {
        for (auto* outlook : pages->widget(i)->findChildren<controls::TOutlook*>()) {
            outlook->setAccessibleName(pages->tabText(i) + QStringLiteral(" units"));
        }
    }
}

void TForm1::createPages() {
    for (std::size_t i = 0; i < rules::Factions().size(); ++i) {
        const PageControls c = pageControls(i);
        // The form has an edit for each value the page changes; the others stay as they are.
        rules::PerField<QLineEdit*> fields{};
        std::transform(
            c.fields.begin(), c.fields.end(), fields.begin(),
            [this](const QString& name) { return qobject_cast<QLineEdit*>(control(name)); });
        pages_.push_back(new FactionPage(*document_, rules::Factions()[i],
                                         child<QGroupBox>(this, c.group), fields));
        // Enter in any field is the page's "Set", run by the button's own bound handler.
        auto* set = child<QPushButton>(this, c.set);
        for (QLineEdit* field : fields) {
            if (field) {
                connect(field, &QLineEdit::returnPressed, set, &QPushButton::click);
            }
        }
    }
}

// The caption names the file edited once it is not the start folder's, so that the user can
// tell which one a save writes: "KRVN-IE - Rules.txt (/home/me/game)".
void TForm1::showRulesFile() {
    const std::optional<std::filesystem::path> file = document_->file().shownFile();
    // "[*]" is where the frame shows that kept values are not saved yet.
    if (!file) {
        setWindowTitle(caption_ + QStringLiteral("[*]"));
        return;
    }
    setWindowTitle(QStringLiteral("%1 - %2 (%3)[*]")
                       .arg(caption_, toQString(file->filename()),
                            QDir::toNativeSeparators(toQString(file->parent_path()))));
}

// A window too small for the pages scrolls them; however small it is made, each page still
// shows its editing group whole, with the fields and buttons.
void TForm1::keepEditingGroupsReachable() {
    auto* pages = child<stdcontrols::TPageControl>(this, QStringLiteral("PageControl1"));
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages->keepInView(child<QGroupBox>(this, pageControls(i).group));
    }
    clientArea()->setMinimumSize(pages->minimumSize() + QSize(pages->x(), pages->y()));
}

void TForm1::closeEvent(QCloseEvent* event) {
    stdcontrols::TForm::closeEvent(event);
    if (event->isAccepted()) {
        if (QWidget* about = aboutBox()) {
            about->hide();
        }
    }
}

QWidget* TForm1::aboutBox() const {
    // The About box is a child window of this one, created hidden at start.
    return findChild<QWidget*>(QStringLiteral("Form2"), Qt::FindDirectChildrenOnly);
}

void TForm1::FormCreate(QObject*) {
    // What the load has to say waits for the window, so that its box stands over it.
    try {
        document_->load();
        startLoaded_ = true;
    } catch (...) {
        startError_ = std::current_exception();
    }
}

void TForm1::showEvent(QShowEvent* event) {
    stdcontrols::TForm::showEvent(event);
    // The window is on the screen only once this event is done with.
    if (std::exception_ptr error = std::exchange(startError_, nullptr)) {
        QMetaObject::invokeMethod(
            this, [error] { showException(error); }, Qt::QueuedConnection);
    } else if (std::exchange(startLoaded_, false)) {
        QMetaObject::invokeMethod(
            this, [this] { guarded([this] { loaded(); }); }, Qt::QueuedConnection);
    }
    if (std::exchange(startBaseline_, false)) {
        QMetaObject::invokeMethod(
            this, [this] { guarded([this] { followBaseline(); }); }, Qt::QueuedConnection);
    }
}

void TForm1::loaded() {
    const rules::RulesDocument& values = document_->values();
    if (values.file().empty()) {
        return;
    }
    RecentFiles::add(values.file());
    // What the load learned of the line ends: the file is not read again for it.
    const auto notice = values.lineFeedNotice();
    if (!notice || values.foundAny()) {
        return;
    }
    const bool convert = Modal::current().question(
        applicationTitle(), lineFeedOnlyText(),
        lineFeedOnlyDetail(values.file(), *notice) +
            QStringLiteral(" Convert to CR LF rewrites the file so, every other byte as it is, "
                           "and loads it again."),
        QStringLiteral("Convert to CR LF"));
    if (convert) {
        const std::filesystem::path converted = values.file();
        rules::convertLineEnds(converted);
        openRules(converted);
    }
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

void TForm1::Open1Click(QObject*) {
    const QString chosen = Modal::current().openFileName(
        this, QStringLiteral("Open rules file"), toQString(document_->file().folder()),
        QStringLiteral("Rules files (*.txt *.TXT);;All files (*)"));
    if (chosen.isEmpty()) {
        return;
    }
    openRules(toPath(chosen));
}

void TForm1::openRules(const std::filesystem::path& fileOrDir) {
    // A file that cannot be loaded leaves everything as it was: the file edited, its values
    // and every page's selection.
    document_->open(fileOrDir);
    for (FactionPage* page : pages_) {
        page->clear();
    }
    showRulesFile();
    // The file opened brings its own baseline, if it had one.
    document_->baseline().close();
    guarded([this] { followBaseline(); });
    loaded();
}

void TForm1::Savefile1Click(QObject*) {
    keepTyping();
    document_->save();
}

void TForm1::Saveas1Click(QObject*) {
    keepTyping();
    const std::filesystem::path current = document_->values().file();
    const QString chosen = Modal::current().saveFileName(
        this, QStringLiteral("Save rules file as"),
        current.empty() ? toQString(document_->file().folder()) : toQString(current),
        QStringLiteral("Rules files (*.txt *.TXT);;All files (*)"));
    if (chosen.isEmpty()) {
        return;
    }
    const std::filesystem::path file = toPath(chosen);
    document_->saveAs(file);
    RecentFiles::add(file);
    if (document_->baseline().isOpen()) {
        std::error_code error;
        if (std::filesystem::equivalent(file, document_->baseline().file(), error)) {
            // The baseline was saved over and is now the file edited: nothing to compare with.
            closeBaseline();
        } else {
            RememberedBaselines::remember(file, document_->baseline().file());
        }
    }
    showRulesFile();
}

void TForm1::Undo1Click(QObject*) {
    document_->undo();
}

void TForm1::Redo1Click(QObject*) {
    document_->redo();
}

void TForm1::Exit1Click(QObject*) {
    close();
}

void TForm1::Homepage1Click(QObject*) {
    openLink(kHomePage);
}

void TForm1::About1Click(QObject*) {
    QWidget* about = aboutBox();
    if (!about) {
        return;
    }
    about->show();
    about->raise();
    about->activateWindow();
}

}  // namespace app
