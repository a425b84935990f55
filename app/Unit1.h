// The main window: four faction pages, each with a sidebar of unit icons and an editing
// group, and the File, Edit and Help menus.
#pragma once

#include "Document.h"
#include "FactionPage.h"
#include "PathText.h"
#include "stdcontrols/Form.h"

#include <QUrl>

#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

namespace app {

class StatusLine;
class FindUnitBox;
class UnitsWindow;

// The maker's home page, opened by Help > Homepage.
inline const QUrl kHomePage{QStringLiteral("https://korvane.example/krvn-ie/")};

class TForm1 : public stdcontrols::TForm {
    Q_OBJECT
  public:
    // Builds the window from its form file and runs FormCreate, which loads the rules file at
    // rulesPath (a file or a folder holding one), else the working folder's; throws
    // forms::FormError when the form file cannot be loaded.
    explicit TForm1(std::optional<std::filesystem::path> rulesPath = std::nullopt,
                    QWidget* parent = nullptr);

    // The editing group of page 1.., in the order of rules::Factions().
    FactionPage& page(int number) { return *pages_.at(size_t(number - 1)); }
    // The rules file and its values.
    Document& document() { return *document_; }
    // Shows the unit on its faction's page as a click on its icon does: the page comes to the
    // front, its group opens, the icon is the sidebar's current item and the editing group
    // shows the values. The keyboard focus stays where it is.
    void showUnitOnPage(int unit);
    // The window of all units; none before View > All units first opened it.
    UnitsWindow* unitsWindow() const { return unitsWindow_; }
    // The baseline to compare with once the window shows, in place of the one remembered for
    // the file edited: what --baseline asks for. Call before the window is first shown.
    void compareAtStart(std::filesystem::path baseline) { baselineAsked_ = std::move(baseline); }

    Q_INVOKABLE void FormCreate(QObject* Sender);
    Q_INVOKABLE void Outlook1ItemClick(QObject* Sender, const QString& Item);
    Q_INVOKABLE void Outlook2ItemClick(QObject* Sender, const QString& Item);
    Q_INVOKABLE void Outlook3ItemClick(QObject* Sender, const QString& Item);
    Q_INVOKABLE void Outlook4ItemClick(QObject* Sender, const QString& Item);
    Q_INVOKABLE void Button1Click(QObject* Sender);
    Q_INVOKABLE void Button2Click(QObject* Sender);
    Q_INVOKABLE void Button3Click(QObject* Sender);
    Q_INVOKABLE void Button4Click(QObject* Sender);
    Q_INVOKABLE void Button5Click(QObject* Sender);
    Q_INVOKABLE void Button6Click(QObject* Sender);
    Q_INVOKABLE void Button7Click(QObject* Sender);
    Q_INVOKABLE void Button8Click(QObject* Sender);
    Q_INVOKABLE void Button9Click(QObject* Sender);
    Q_INVOKABLE void Button10Click(QObject* Sender);
    Q_INVOKABLE void Button11Click(QObject* Sender);
    Q_INVOKABLE void Button12Click(QObject* Sender);
    Q_INVOKABLE void Open1Click(QObject* Sender);
    Q_INVOKABLE void Savefile1Click(QObject* Sender);
    Q_INVOKABLE void Saveas1Click(QObject* Sender);
    Q_INVOKABLE void Undo1Click(QObject* Sender);
    Q_INVOKABLE void Redo1Click(QObject* Sender);
    Q_INVOKABLE void Exit1Click(QObject* Sender);
    Q_INVOKABLE void Homepage1Click(QObject* Sender);
    Q_INVOKABLE void Allunits1Click(QObject* Sender);
    Q_INVOKABLE void About1Click(QObject* Sender);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void createPages();
    void followDocument();
    void showNotice(const QString& text);
    void setUpStatusBar();
    // What is typed on the page shown is kept, as its Set would, before a save: a save that
    // left it out would look saved while a field still holds it.
    void keepTyping();
    void setUpEditMenu();
    void setUpRecentFiles();
    // Edit > Find unit and Review changes, File > Revert to saved and View > All units.
    void setUpViewMenu();
    void setUpChangesFiles();
    void reviewChanges();
    // File > Compare with... and Close baseline.
    void setUpBaselineMenu();
    void compareWith();
    void openBaseline(const std::filesystem::path& file);
    void closeBaseline();
    // The baseline asked for at start, else the one remembered for the file edited, if any.
    void followBaseline();
    // By catalogue index: the sidebar group that holds the unit.
    std::vector<QString> unitGroups() const;
    // Opens fileOrDir in place of the file edited; the pages start over.
    void openRules(const std::filesystem::path& fileOrDir);
    // After a load: the file goes to the recent ones, and a file whose lines end in LF only,
    // which shows no unit, is reported, with the offer to convert it to CR LF.
    void loaded();
    void showRulesFile();
    void keepEditingGroupsReachable();
    QWidget* aboutBox() const;
    void nameSidebars();

    Document* document_;
    std::vector<FactionPage*> pages_;
    StatusLine* statusLine_ = nullptr;
    UnitsWindow* unitsWindow_ = nullptr;
    FindUnitBox* findUnit_ = nullptr;
    std::exception_ptr startError_;
    std::optional<std::filesystem::path> baselineAsked_;
    bool startBaseline_ = true;  // the start's baseline is yet to be opened
    bool startLoaded_ = false;  // the start's load is done with once the window shows  // of the
                                // load at creation, shown once the window is
    QString caption_;           // the form file's caption
};

}  // namespace app
