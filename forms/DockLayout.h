// Docking of child controls to the edges of their parent, in the manner of Qt's BorderLayout
// example: each docked control names its edge with an Align, and the layout hands out the
// parent's room edge by edge. Top-docked controls stack downward from the top and bottom-docked
// ones upward from the bottom, both at full width; left- and right-docked ones then take the
// height that is left, inward from their edge; the client control takes what remains. Within
// one edge, controls dock in the order they were given that edge. Hidden controls take no room.
#pragma once

#include <QLayout>
#include <QList>

namespace forms {

enum class Align { None, Top, Bottom, Left, Right, Client };

class DockLayout : public QLayout {
    Q_OBJECT

  public:
    // Becomes parent's layout; parent must not have one yet.
    explicit DockLayout(QWidget* parent);
    ~DockLayout() override;

    // The dock layout of parent, made on first use. Throws std::invalid_argument when parent
    // already has a layout of another kind.
    static DockLayout* of(QWidget* parent);
    // How widget is docked in its parent's dock layout; Align::None when it is not.
    static Align alignOf(const QWidget* widget);

    // Docks widget, which becomes a child of the layout's parent, after the controls already
    // docked to that edge; Align::None undocks it and leaves its geometry as it is.
    void setAlign(QWidget* widget, Align align);
    Align align(const QWidget* widget) const;

    // Places the docked controls in rect at once.
    void setGeometry(const QRect& rect) override;

    void addItem(QLayoutItem* item) override;  // docks the item's widget to the client area
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    // The parent's size is its own business: the layout asks for no room.
    QSize sizeHint() const override;
    QSize minimumSize() const override;

  private:
    struct Docked {
        QLayoutItem* item;
        Align align;
    };
    QList<Docked> docked_;

    qsizetype find(const QWidget* widget) const;
};

}  // namespace forms
