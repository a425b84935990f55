// Every catalogued unit as a row of a table, over the document's values: no copy of them is
// kept, and a change of one unit's values changes that row only. Value cells are edited through
// the document, with its value rule, refusals and undo steps.
#pragma once

#include "rules/Rules.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace app {

class Document;

class UnitsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The columns; one per value of the field table from ValueColumn on, then one per value
    // of the baseline (empty without one).
    enum Column { FactionColumn, GroupColumn, UnitColumn, SectionColumn, ValueColumn };
    // Beside the display text: a value cell's text as a number, for sorting (none when it is
    // not a whole number), the catalogue index of the row's unit, and whether some value of
    // the row's unit differs from the baseline.
    enum Role { NumberRole = Qt::UserRole + 1, UnitRole, DiffersRole };

    // groups: by catalogue index, the sidebar group that holds the unit ("Structures").
    UnitsModel(Document& document, std::vector<QString> groups, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Keeps the text as the unit's value, as Set does; a value the rules file cannot take, or
    // the document refuses, is shown in the error box and the cell keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static int ratioColumn() { return ValueColumn + 2 * int(rules::kFieldCount); }
    static int stateColumn() { return ratioColumn() + 1; }
    // The value a column shows; none for a column of no value.
    static const rules::FieldInfo* fieldOf(int column);
    static int columnOf(rules::Field which) { return ValueColumn + int(rules::fieldIndex(which)); }
    // The same for the baseline's values.
    static const rules::FieldInfo* baselineFieldOf(int column);
    static int baselineColumnOf(rules::Field which) {
        return columnOf(which) + int(rules::kFieldCount);
    }
    // A column of numbers, sorted as such.
    static bool isNumberColumn(int column) {
        return fieldOf(column) || baselineFieldOf(column) || column == ratioColumn();
    }

    const QString& group(int unit) const { return groups_[std::size_t(unit)]; }
    // Empty, or why the unit's values stand out: "unsaved", "not in Rules.txt", "no cost
    // line", "not a whole number", joined by ", ".
    QString state(int unit) const;
    // Cost per build time with one decimal, when both are whole numbers and the build time is
    // not 0.
    QString ratio(int unit) const;

  private:
    void unitChanged(int unit);
    QVariant valueData(int unit, const rules::FieldInfo& field, int role) const;
    QVariant baselineData(int unit, const rules::FieldInfo& field, int role) const;

    Document& document_;
    std::vector<QString> groups_;
};

}  // namespace app
