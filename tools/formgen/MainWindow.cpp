/*
 * Builds the main window's form tree in memory: the form, one tab sheet for each page of
 * sidebars(), then the menu. Numbered component names are worked out from a page number that
 * counts from 1. Event handlers, the form's menu and the active page are bound by name strings
 * alone, so a changed stem or number has to be changed wherever that name is used. Captions and
 * icons come from the sidebar table, banners and emblems from the artwork; the banners hold text,
 * so a QGuiApplication must exist before mainWindow() is called.
 */
#include "Artwork.h"
#include "FormBuilder.h"
#include "FormTrees.h"
#include "Sidebars.h"
#include "controls/ImageList.h"

#include <stdexcept>

using controls::ImageList_Write;
using controls::TImageList;

namespace formgen {

namespace {

QByteArray name(const char* stem, int number) {
    return stem + QByteArray::number(number);
}

// The temporary name lives until the end of the full expression, so its pointer holds for the
// whole call to object().
forms::Object numbered(const char* stem, int number, const char* className) {
    return object(name(stem, number).constData(), className);
}

// The bounds follow the image's own size: a banner takes 300 x 24 on the form, an emblem 75 x 75.
forms::Object picture(int number, int left, int top, const QImage& image) {
    forms::Object o = numbered("Image", number, "TImage");
    setBounds(o, left, top, image.width(), image.height());
    setBinary(o, "Picture.Data", jpeg(image));
    return o;
}

// Every text ends in CR LF, the last one too; an empty list gives empty bytes.
QByteArray lines(const QList<QByteArray>& texts) {
    QByteArray out;
    for (const QByteArray& t : texts) {
        out += t + "\r\n";
    }
    return out;
}

// Flattens the groups into one text: each group's number, counted from 0, stands on a line before
// the captions of its items. The first page gives "0", twelve structures, "1", five vehicles and
// so on. The icons go into a single list in the same order but with no entry for the group lines,
// so the nth icon belongs to the nth item counted across the groups. Skipping an icon would shift
// all that follow.
forms::Object sidebar(int page, const SidebarPage& content) {
    QList<QByteArray> headers;
    QList<QByteArray> contents;
    TImageList icons;
    icons.capacity = content.capacity;
    for (size_t g = 0; g < content.groups.size(); ++g) {
        headers.append(content.groups[g].header);
        contents.append(QByteArray::number(qsizetype(g)));
        for (const SidebarItem& item : content.groups[g].items) {
            // caption() decoded the catalogue's text as Latin-1, so this gives its bytes back
            // unchanged.
            contents.append(caption(item).toLatin1());
            icons.images.append(icon(item).convertToFormat(QImage::Format_ARGB32));
        }
    }
    QByteArray stream;
    if (!ImageList_Write(icons, stream)) {
        throw std::runtime_error("cannot write the icons of sidebar " + std::to_string(page));
    }
    forms::Object o = numbered("Outlook", page, "TOutlook");
    setBounds(o, 0, 0, 129, 501);
    setIdentifier(o, "Align", "alLeft");
    setIdentifier(o, "Color", "clGray");
    setInteger(o, "TabOrder", 0);
    setString(o, "Items.Headers", lines(headers));
    setString(o, "Items.Contents", lines(contents));
    setBinary(o, "Items.Images", stream);
    setInteger(o, "ActiveTab", 1);
    // The handler is named after the component: page 2 gives Outlook2ItemClick.
    setIdentifier(o, "OnItemClick", name("Outlook", page).append("ItemClick").constData());
    return o;
}

forms::Object label(int number, int top, const char* caption) {
    forms::Object o = numbered("Label", number, "TLabel");
    setInteger(o, "Left", 16);
    setInteger(o, "Top", top);
    setString(o, "Caption", caption);
    return o;
}

forms::Object edit(const QByteArray& editName, int top, int tabOrder) {
    forms::Object o = object(editName.constData(), "TEdit");
    setBounds(o, 112, top, 121, 21);
    setInteger(o, "TabOrder", tabOrder);
    return o;
}

forms::Object button(int number, int left, const char* caption, const char* hint, int tabOrder) {
    forms::Object o = numbered("Button", number, "TButton");
    setBounds(o, left, 360, 75, 25);
    setString(o, "Caption", caption);
    setString(o, "Hint", hint);
    setInteger(o, "TabOrder", tabOrder);
    setIdentifier(o, "OnClick", name("Button", number).append("Click").constData());
    return o;
}

// Tab order: cost, Set, Reset, build time, Default.
forms::Object editingGroup(int page, const QByteArray& prefix) {
    forms::Object o = numbered("GroupBox", page, "TGroupBox");
    setBounds(o, 136, 104, 377, 393);
    setString(o, "Caption", "Name");
    setInteger(o, "TabOrder", 1);
    // Each page has three buttons and two labels, numbered on across the pages: page 1 has buttons
    // 1 to 3 and labels 1 and 2, page 4 has buttons 10 to 12 and labels 7 and 8.
    const int firstButton = 3 * page - 2;
    o.children = {
        label(2 * page - 1, 24, "Cost:"),
        label(2 * page, 48, "Buildtime:"),
        edit(prefix + "Cost", 24, 0),
        edit(prefix + "BuildTime", 48, 3),
        button(firstButton, 288, "Set",
               "Keep the typed cost and build time as the unit's values (Enter in a field)", 1),
        button(firstButton + 1, 208, "Reset",
               "Bring back the kept values, dropping what was typed since", 2),
        button(firstButton + 2, 128, "Default", "Go back to the values read from the file", 4),
    };
    return o;
}

forms::Object tabSheet(int page) {
    // The table counts from 0; at() throws std::out_of_range for a page it does not have.
    const SidebarPage& content = sidebars().at(size_t(page - 1));
    forms::Object o = numbered("TabSheet", page, "TTabSheet");
    setString(o, "Caption", QByteArray::fromStdString(std::string(content.units->name)));
    forms::Object shape = numbered("Shape", page, "TShape");
    setBounds(shape, 136, 0, 375, 100);
    setIdentifier(shape, "Brush.Color", "clBlack");
    // Appended before the pictures so that the black field lies behind them.
    o.children.append(shape);
    // The pictures are numbered on across the pages, each page's banner before its emblems.
    int number = 1;
    // For page 4, the three pages before it took two numbers each, so its banner is Image7 and its
    // emblems are Image8 to Image12.
    for (int before = 0; before < page - 1; ++before) {
        number += 1 + int(artwork::emblems(before).size());
    }
    o.children.append(picture(number++, 136, 0, artwork::banner(page - 1)));
    int left = 136;
    for (int emblem : artwork::emblems(page - 1)) {
        o.children.append(picture(number++, left, 24, artwork::emblem(emblem)));
        // Emblems stand edge to edge. Five of them span 136 to 511, exactly the width of the black
        // shape, so a sixth would stick out.
        left += 75;
    }
    o.children.append(sidebar(page, content));
    // The edits are named after the faction's letter: ACost, HBuildTime ...
    o.children.append(editingGroup(page, QByteArray(1, content.units->letter)));
    return o;
}

// A menu shortcut as the VCL stores it: the key's virtual-key code, plus 0x4000 for Ctrl.
constexpr int ctrl(char key) {
    // A letter's virtual-key code is its upper-case ASCII code, so 'O' (0x4F) gives 0x404F. A
    // lower-case letter would name another key.
    return 0x4000 + key;
}

constexpr int ctrlShift(char key) {
    // 0x2000 is the Shift bit: 'S' (0x53) gives 0x6053.
    return 0x2000 + ctrl(key);
}

// The ampersand marks the access key; the item shows its caption without it.
forms::Object menuItem(const char* itemName, const char* caption, const char* handler,
                       int shortCut = 0) {
    forms::Object o = object(itemName, "TMenuItem");
    setString(o, "Caption", caption);
    // A shortcut of 0 leaves the property out, as a null handler does for OnClick; File, Edit and
    // Help have neither, since they just open their submenus.
    if (shortCut) {
        setInteger(o, "ShortCut", shortCut);
    }
    if (handler) {
        setIdentifier(o, "OnClick", handler);
    }
    return o;
}

forms::Object mainMenu() {
    forms::Object file = menuItem("File1", "&File", nullptr);
    file.children = {menuItem("Open1", "&Open...", "Open1Click", ctrl('O')),
                     menuItem("Savefile1", "&Save file", "Savefile1Click", ctrl('S')),
                     menuItem("Saveas1", "Save &as...", "Saveas1Click", ctrlShift('S')),
                     menuItem("Exit1", "E&xit", "Exit1Click")};
    forms::Object edit = menuItem("Edit1", "&Edit", nullptr);
    edit.children = {menuItem("Undo1", "&Undo", "Undo1Click", ctrl('Z')),
                     menuItem("Redo1", "&Redo", "Redo1Click", ctrlShift('Z'))};
    forms::Object help = menuItem("Help1", "&Help", nullptr);
    help.children = {menuItem("Homepage1", "&Homepage", "Homepage1Click"),
                     menuItem("About1", "&About", "About1Click")};
    forms::Object o = object("MainMenu1", "TMainMenu");
    // The three menus are copied here, so their items must already be in place.
    o.children = {file, edit, help};
    return o;
}

}  // namespace

forms::Object mainWindow() {
    forms::Object form = object("Form1", "TForm1");
    setInteger(form, "Left", 182);
    setInteger(form, "Top", 107);
    setString(form, "Caption", "KRVN-IE");
    // The client area of a 543 x 580 window with a sizable frame, a caption and a menu bar.
    setInteger(form, "ClientWidth", 535);
    setInteger(form, "ClientHeight", 534);
    setIdentifier(form, "Color", "clBtnFace");
    setFont(form);
    // Must equal the name mainMenu() gives its object, just as ActivePage below must equal the
    // name of the first tab sheet.
    setIdentifier(form, "Menu", "MainMenu1");
    setIdentifier(form, "Position", "poDesigned");
    setIdentifier(form, "OnCreate", "FormCreate");
    forms::Object pages = object("PageControl1", "TPageControl");
    setBounds(pages, 0, 0, 529, 529);
    setIdentifier(pages, "ActivePage", "TabSheet1");
    setInteger(pages, "TabOrder", 0);
    for (int page = 1; page <= int(sidebars().size()); ++page) {
        pages.children.append(tabSheet(page));
    }
    form.children = {pages, mainMenu()};
    return form;
}

}  // namespace formgen
