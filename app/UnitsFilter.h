// The rows of the units table the user asked for, in the order asked for: a text that the
// faction, group, unit or section holds, one faction, only units with unsaved values, or only
// units with a value that differs from the baseline; sorted by any column, values as numbers
// with those that are not whole numbers after them, and the catalogue's order among equals.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QVariant>

#include <vector>

namespace app {

class UnitsFilter : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit UnitsFilter(QObject* parent);

    void setText(const QString& text);
    // An index into rules::Factions(); -1 for every faction.
    void setFaction(int faction);
    void setChangedOnly(bool changedOnly);
    void setDiffersOnly(bool differsOnly);
    // The units' values or the baseline changed: the filters that look at them are applied
    // again.
    void refilter();

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    // The sort column's text or number of each unit, taken once before a sort: the units'
    // states are worked out, not stored, and a sort compares each many times.
    void takeSortKeys(int column);

    std::vector<QVariant> keys_;
    QString text_;
    int faction_ = -1;
    bool changedOnly_ = false;
    bool differsOnly_ = false;
};

}  // namespace app
