// The rows of the units table the user asked for, in the order asked for: a text that the
// faction, group, unit or section holds, one faction, or only units with unsaved values; sorted
// by any column, values as numbers with those that are not whole numbers after them, and the
// catalogue's order among equals.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>

namespace app {

class UnitsFilter : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit UnitsFilter(QObject* parent);

    void setText(const QString& text);
    // An index into rules::Factions(); -1 for every faction.
    void setFaction(int faction);
    void setChangedOnly(bool changedOnly);

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    QString text_;
    int faction_ = -1;
    bool changedOnly_ = false;
};

}  // namespace app
