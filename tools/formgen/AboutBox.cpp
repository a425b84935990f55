/*
 * Builds the About window as a tree of form objects: a black backdrop, a picture, three white
 * labels and a button that closes it. Each control is filled with properties first and then copied
 * into the form's child list. A failure to encode the picture as JPEG leaves as an exception.
 */
#include "Artwork.h"
#include "FormBuilder.h"
#include "FormTrees.h"
#include "krvn/Version.h"

namespace formgen {

namespace {

// Sets no width or height, since a TLabel sizes itself to its caption by default. The black
// background matches the backdrop behind it.
forms::Object whiteLabel(const char* name, int top, const QByteArray& caption) {
    forms::Object o = object(name, "TLabel");
    setInteger(o, "Left", 32);
    setInteger(o, "Top", top);
    setIdentifier(o, "Color", "clBlack");
    setFont(o);
    setIdentifier(o, "Font.Color", "clWhite");
    setString(o, "Caption", caption);
    return o;
}

}  // namespace

forms::Object aboutBox() {
    forms::Object form = object("Form2", "TForm2");
    setInteger(form, "Left", 199);
    setInteger(form, "Top", 131);
    setIdentifier(form, "BorderStyle", "bsNone");
    setString(form, "Caption", "About");
    setInteger(form, "ClientWidth", 392);
    setInteger(form, "ClientHeight", 250);
    setIdentifier(form, "Color", "clBtnFace");
    setFont(form);
    setIdentifier(form, "Position", "poDesigned");

    forms::Object shape = object("Shape1", "TShape");
    // The backdrop spans x from -8 to 393, a little past both sides of the 392 wide client area.
    setBounds(shape, -8, 0, 401, 249);
    setIdentifier(shape, "Brush.Color", "clBlack");
    forms::Object image = object("Image1", "TImage");
    setBounds(image, 0, 0, 400, 115);
    setBinary(image, "Picture.Data", jpeg(artwork::aboutPicture()));
    forms::Object notice = whiteLabel("Label3", 192, "(c) 2026 Korvane - krvn-ie@korvane.example");
    setIdentifier(notice, "OnClick", "Label3Click");
    forms::Object close = object("Button1", "TButton");
    setBounds(close, 0, 224, 393, 25);
    setString(close, "Caption", "Close");
    setInteger(close, "TabOrder", 0);
    setIdentifier(close, "OnClick", "Button1Click");

    // Order matters: among graphic controls, later children are painted over earlier ones, so the
    // backdrop has to come first or it would cover the picture and labels.
    form.children = {shape,
                     image,
                     whiteLabel("Label1", 144, "Korvane - Ini Editor"),
                     whiteLabel("Label2", 168, QByteArray("KRVN-IE v ") + krvn::kShortVersion),
                     notice,
                     close};
    return form;
}

}  // namespace formgen
