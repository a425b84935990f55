/*
 * Decides which units pass and in which order they stand. Each setter stores one condition and
 * calls refilter, which renews the sort keys and then has Qt ask filterAcceptsRow again; a row
 * must meet every condition that is set. The keys are indexed by source row and hold one column,
 * so they have to be taken before Qt compares rows through lessThan.
 */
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
    refilter();
}

void UnitsFilter::setFaction(int faction) {
    faction_ = faction;
    refilter();
}

void UnitsFilter::setChangedOnly(bool changedOnly) {
    changedOnly_ = changedOnly;
    refilter();
}

void UnitsFilter::setDiffersOnly(bool differsOnly) {
    differsOnly_ = differsOnly;
    refilter();
}

void UnitsFilter::refilter() {
    // Rows let in again are placed by lessThan, so the keys must be current before the filter is
    // invalidated.
    takeSortKeys(sortColumn());
    invalidateFilter();
}

void UnitsFilter::sort(int column, Qt::SortOrder order) {
    takeSortKeys(column);
    QSortFilterProxyModel::sort(column, order);
}

void UnitsFilter::takeSortKeys(int column) {
    keys_.clear();
    const QAbstractItemModel* units = sourceModel();
    // Without a sort column (-1) the keys stay empty; lessThan reads the model itself for a row
    // that has no key.
    if (!units || column < 0) {
        return;
    }
    const bool numbers = UnitsModel::isNumberColumn(column);
    for (int row = 0; row < units->rowCount(); ++row) {
        const QModelIndex index = units->index(row, column);
        keys_.push_back(numbers ? index.data(UnitsModel::NumberRole) : index.data());
    }
}

bool UnitsFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    const QAbstractItemModel* units = sourceModel();
    // -1 skips the test. The source row is the catalogue index that contains expects.
    if (faction_ >= 0 && !rules::Factions()[std::size_t(faction_)].contains(row)) {
        return false;
    }
    if (changedOnly_ && !units->index(row, UnitsModel::stateColumn(), parent)
                             .data()
                             .toString()
                             .contains(QStringLiteral("unsaved"))) {
        return false;
    }
    if (differsOnly_ && !units->index(row, 0, parent).data(UnitsModel::DiffersRole).toBool()) {
        return false;
    }
    if (text_.isEmpty()) {
        return true;
    }
    // One matching column is enough, in upper or lower case.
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
    const bool numbers = UnitsModel::isNumberColumn(column);
    const auto key = [this](const QModelIndex& index, int role) {
        return std::size_t(index.row()) < keys_.size() ? keys_[std::size_t(index.row())]
                                                       : index.data(role);
    };
    if (numbers) {
        const QVariant a = key(left, UnitsModel::NumberRole);
        const QVariant b = key(right, UnitsModel::NumberRole);
        // For a valid left and an invalid right this is true ascending and false descending. Qt
        // reverses the latter, so the invalid one comes last both ways.
        if (a.isValid() != b.isValid()) {
            return a.isValid() == ascending;
        }
        if (a.isValid() && a.toDouble() != b.toDouble()) {
            return a.toDouble() < b.toDouble();
        }
    } else if (const int order = QString::localeAwareCompare(
                   key(left, Qt::DisplayRole).toString(), key(right, Qt::DisplayRole).toString());
               order != 0) {
        return order < 0;
    }
    // Rows 3 and 7 with equal values: descending calls 7 the lesser, and the reversal puts 3 first
    // again.
    return (left.row() < right.row()) == ascending;
}

}  // namespace app
