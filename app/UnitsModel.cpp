/*
 * Presents the catalogue's units as a table worked out on demand from the document and its
 * baseline. data answers what concerns a whole row first, then hands value columns to valueData
 * and baseline columns to baselineData, and serves the remaining columns itself. Edits go the
 * other way: flags asks the document whether a cell can be written, and setData hands it the
 * unit's full set of values. The document's signals come back as dataChanged or a reset. A row
 * number is the unit's catalogue index throughout.
 */
#include "UnitsModel.h"

#include "Baseline.h"
#include "Document.h"
#include "ErrorBox.h"
#include "PathText.h"

#include <QColor>
#include <QFileInfo>
#include <QStringList>

#include <exception>
#include <stdexcept>

namespace app {

namespace {

QString fromRules(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// "Build time" for "build time": a column's heading.
QString heading(std::string_view label) {
    QString text = fromRules(label);
    // Replaced in place, so the label must have at least one character.
    text[0] = text[0].toUpper();
    return text;
}

// A section's header line without its brackets and the spaces round them.
QString sectionName(const std::string& header) {
    QString text = fromRules(header).trimmed();
    if (text.startsWith(u'[')) {
        text.remove(0, 1);
    }
    // " [ ABC ] ;x" gives "ABC": the first trim brings the bracket to the front, the last one
    // drops the inner spaces. Without a closing bracket the rest of the line is kept.
    const qsizetype close = text.indexOf(u']');
    return (close >= 0 ? text.left(close) : text).trimmed();
}

}  // namespace

UnitsModel::UnitsModel(Document& document, std::vector<QString> groups, QObject* parent)
    : QAbstractTableModel(parent), document_(document), groups_(std::move(groups)) {
    // Units the caller gave no group get an empty one, so that group() can index by unit without a
    // check.
    groups_.resize(rules::UnitCatalogue.size());
    connect(&document, &Document::unitChanged, this, &UnitsModel::unitChanged);
    // Another file: every row may differ.
    connect(&document, &Document::replaced, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // Another baseline: every row's baseline columns and marks, the rows themselves stay.
    connect(&document.baseline(), &Baseline::changed, this,
            [this] { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); });
}

int UnitsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rules::UnitCatalogue.size());
}

int UnitsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : stateColumn() + 1;
}

const rules::FieldInfo* UnitsModel::fieldOf(int column) {
    // Negative for the text columns and too large for those after the values; both give null,
    // which callers read as "not a value column".
    const int at = column - ValueColumn;
    return at >= 0 && at < int(rules::kFieldCount) ? &rules::kFields[std::size_t(at)] : nullptr;
}

const rules::FieldInfo* UnitsModel::baselineFieldOf(int column) {
    // The baseline block follows the value block in the same field order. With 3 fields, say,
    // column 8 is shifted to 5, the second field.
    return fieldOf(column - int(rules::kFieldCount));
}

QString UnitsModel::ratio(int unit) const {
    const rules::TUnit& values = document_.values().current(unit);
    const std::string& cost = rules::valueOf(values, rules::Field::Cost);
    const std::string& time = rules::valueOf(values, rules::Field::BuildTime);
    // The whole number tests come first because std::stod throws on text it cannot read as a
    // number; the zero test keeps the division defined. A cost of 700 and a build time of 40 give
    // "17.5".
    if (!rules::isWholeNumber(cost) || !rules::isWholeNumber(time) || std::stod(time) == 0) {
        return {};
    }
    return QString::number(std::stod(cost) / std::stod(time), 'f', 1);
}

QString UnitsModel::state(int unit) const {
    const rules::RulesDocument& values = document_.values();
    QStringList states;
    if (values.isPending(unit)) {
        states.append(QStringLiteral("unsaved"));
    }
    const QString file =
        values.file().empty() ? QStringLiteral("Rules.txt") : toQString(values.file().filename());
    // The line and number checks below are left out for a unit that is not in the file.
    if (!values.found(unit)) {
        states.append(QStringLiteral("not in %1").arg(file));
        return states.join(QStringLiteral(", "));
    }
    bool whole = true;
    for (const rules::FieldInfo& field : rules::kFields) {
        // Just the presence of a reason counts here; the wording shown is made from the field's
        // line label.
        if (values.whyNotWritable(unit, field.id, {})) {
            states.append(QStringLiteral("no %1 line").arg(fromRules(field.lineLabel)));
        }
        // One bad value is enough, and it is reported once however many there are.
        whole = whole && rules::isWholeNumber(rules::valueOf(values.current(unit), field.id));
    }
    if (!whole) {
        states.append(QStringLiteral("not a whole number"));
    }
    return states.join(QStringLiteral(", "));
}

namespace {

QVariant asNumber(const std::string& text) {
    // The invalid variant is what UnitsFilter::lessThan recognises and sorts last.
    return rules::isWholeNumber(text) ? QVariant(std::stod(text)) : QVariant();
}

}  // namespace

QVariant UnitsModel::valueData(int unit, const rules::FieldInfo& field, int role) const {
    const rules::RulesDocument& values = document_.values();
    switch (role) {
        case NumberRole:
            return asNumber(rules::valueOf(values.current(unit), field.id));
        case Qt::DisplayRole:
        // The editor starts with the same text the cell shows.
        case Qt::EditRole:
            return fromRules(rules::valueOf(values.current(unit), field.id));
        case Qt::ToolTipRole: {
            // Both values go into one arg call, so a "%2" inside the first value is not taken for
            // a place to fill.
            QString tip = QStringLiteral("In the file: %1\nLoaded: %2")
                              .arg(fromRules(rules::valueOf(values.inFile(unit), field.id)),
                                   fromRules(rules::valueOf(values.loaded(unit), field.id)));
            if (const auto base = document_.baseline().value(unit, field.id)) {
                tip += QStringLiteral("\nBaseline: %1").arg(fromRules(*base));
            }
            return tip;
        }
        case Qt::BackgroundRole:
            // A pale blue, apart from the yellow of typing and the red of a refusal elsewhere.
            return document_.baseline().differs(values, unit, field.id)
                       ? QVariant(QColor(205, 225, 250))
                       : QVariant();
        case Qt::ForegroundRole:
            // Dark on the pale tint, whatever the palette's text colour.
            return document_.baseline().differs(values, unit, field.id)
                       ? QVariant(QColor(Qt::black))
                       : QVariant();
        default:
            return {};
    }
}

QVariant UnitsModel::baselineData(int unit, const rules::FieldInfo& field, int role) const {
    const std::optional<std::string> base = document_.baseline().value(unit, field.id);
    // A field the baseline has no value for gives an empty cell that sorts with the invalid
    // numbers.
    if (!base) {
        return {};
    }
    switch (role) {
        case NumberRole:
            return asNumber(*base);
        case Qt::DisplayRole:
            return fromRules(*base);
        default:
            return {};
    }
}

QVariant UnitsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int unit = index.row();
    // This role and the next do not depend on the column, so a caller may ask through whichever
    // cell of the row it has.
    if (role == UnitRole) {
        return unit;
    }
    if (role == DiffersRole) {
        return document_.baseline().differs(document_.values(), unit);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(
            Qt::AlignVCenter | (isNumberColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (const rules::FieldInfo* field = fieldOf(index.column())) {
        return valueData(unit, *field, role);
    }
    if (const rules::FieldInfo* field = baselineFieldOf(index.column())) {
        return baselineData(unit, *field, role);
    }
    // The ratio is read back from its rounded text, so sorting goes by the decimal shown: 17.46
    // and 17.54 both count as 17.5 and fall back to the catalogue's order.
    if (role == NumberRole) {
        const QString text = index.column() == ratioColumn() ? ratio(unit) : QString();
        return text.isEmpty() ? QVariant() : QVariant(text.toDouble());
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    switch (index.column()) {
        case FactionColumn:
            return fromRules(rules::factionOf(unit).name);
        case GroupColumn:
            return group(unit);
        case UnitColumn:
            return fromRules(rules::caption(unit));
        case SectionColumn:
            return sectionName(rules::UnitCatalogue[std::size_t(unit)].Header);
        default:
            // The positions of these two columns depend on the field count, so they are no
            // constants of the enum and are told apart here.
            return index.column() == ratioColumn() ? ratio(unit) : state(unit);
    }
}

QVariant UnitsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (const rules::FieldInfo* field = fieldOf(section)) {
        return heading(field->label);
    }
    if (const rules::FieldInfo* field = baselineFieldOf(section)) {
        return QStringLiteral("Baseline %1").arg(fromRules(field->label));
    }
    switch (section) {
        case FactionColumn:
            return QStringLiteral("Faction");
        case GroupColumn:
            return QStringLiteral("Group");
        case UnitColumn:
            return QStringLiteral("Unit");
        case SectionColumn:
            return QStringLiteral("Section");
        default:
            return section == ratioColumn() ? QStringLiteral("Cost per build time")
                                            : QStringLiteral("State");
    }
}

Qt::ItemFlags UnitsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Null for text, baseline, ratio and state columns, which therefore stay read-only.
    const rules::FieldInfo* field = fieldOf(index.column());
    // A value a save cannot write is not edited here either; the State says why.
    if (field && !document_.values().whyNotWritable(index.row(), field->id, {})) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool UnitsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const rules::FieldInfo* field = fieldOf(index.column());
    if (role != Qt::EditRole || !field) {
        return false;
    }
    const int unit = index.row();
    // Qt's views are no place for an exception: a refusal is shown here, as a page's Set's is.
    try {
        rules::Value text = rules::valueFromUtf8(value.toString().toStdString());
        // Thrown so that a refused text reaches the error box by the same path as an exception
        // from the document.
        if (text.problem != rules::ValueProblem::None) {
            throw std::runtime_error(rules::describeRefusal(unit, field->id, text.problem));
        }
        // The document takes a unit's values as a set: the others are filled in with their current
        // text, and then the edited one is replaced.
        rules::PerField<std::string> values;
        for (const rules::FieldInfo& each : rules::kFields) {
            values[rules::fieldIndex(each.id)] =
                rules::valueOf(document_.values().current(unit), each.id);
        }
        values[rules::fieldIndex(field->id)] = std::move(text.bytes);
        // No dataChanged is emitted here; the row is announced by unitChanged when the document
        // signals.
        document_.setValues(unit, std::move(values));
    } catch (...) {
        showException(std::current_exception());
        // False tells the view that the cell was not changed.
        return false;
    }
    return true;
}

void UnitsModel::unitChanged(int unit) {
    // The whole row, since the ratio, the state and the baseline marks are worked out from the
    // same values as the edited cell.
    emit dataChanged(index(unit, 0), index(unit, columnCount() - 1));
}

}  // namespace app
