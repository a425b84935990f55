#include "UnitsFilter.h"

#include "UnitsModel.h"
#include "rules/Rules.h"

namespace app {

UnitsFilter::UnitsFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    // A value changed in the table keeps its row where it is until the user sorts again.
    setDynamicSortFilter(false);
}

void UnitsFilter::setText(const QString& text) {
    text_ = text;
    invalidateFilter();
}

void UnitsFilter::setFaction(int faction) {
    faction_ = faction;
    invalidateFilter();
}

void UnitsFilter::setChangedOnly(bool changedOnly) {
    changedOnly_ = changedOnly;
    invalidateFilter();
}

bool UnitsFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    const QAbstractItemModel* units = sourceModel();
    if (faction_ >= 0 && !rules::Factions()[std::size_t(faction_)].contains(row)) {
        return false;
    }
    if (changedOnly_ && !units->index(row, UnitsModel::stateColumn(), parent)
                             .data()
                             .toString()
                             .contains(QStringLiteral("unsaved"))) {
        return false;
    }
    if (text_.isEmpty()) {
        return true;
    }
    for (const int column : {UnitsModel::FactionColumn, UnitsModel::GroupColumn,
                             UnitsModel::UnitColumn, UnitsModel::SectionColumn}) {
        if (units->index(row, column, parent)
                .data()
                .toString()
                .contains(text_, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// A descending sort takes the reverse of this order; what stays put whichever way the column
// is sorted (values that are no numbers last, the catalogue's order among equals) is reversed
// here for it beforehand.
bool UnitsFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    const int column = left.column();
    const bool numbers = UnitsModel::fieldOf(column) || column == UnitsModel::ratioColumn();
    if (numbers) {
        const QVariant a = left.data(UnitsModel::NumberRole);
        const QVariant b = right.data(UnitsModel::NumberRole);
        if (a.isValid() != b.isValid()) {
            return a.isValid() == ascending;
        }
        if (a.isValid() && a.toDouble() != b.toDouble()) {
            return a.toDouble() < b.toDouble();
        }
    } else if (const int order =
                   QString::localeAwareCompare(left.data().toString(), right.data().toString());
               order != 0) {
        return order < 0;
    }
    return (left.row() < right.row()) == ascending;
}

}  // namespace app
