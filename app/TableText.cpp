/*
 * Turns a selection of table cells into tab-separated lines under a heading row, and splits such
 * text back into rows, in which a heading row is a row like the others.
 */
#include "TableText.h"

#include <QAbstractItemModel>
#include <QSet>

#include <algorithm>

namespace app {

QString cellsAsText(const QAbstractItemModel& model, const QModelIndexList& cells,
                    const std::function<bool(int column)>& hidden) {
    if (cells.isEmpty()) {
        return {};
    }
    int top = cells.front().row(), bottom = top, left = cells.front().column(), right = left;
    // The cells may come in any order or twice; the set lets the row loop tell chosen cells from
    // gaps. Cells (2,1) and (4,3) span rows 2 to 4 and columns 1 to 3: nine places, seven left
    // empty.
    QSet<std::pair<int, int>> chosen;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
        chosen.insert({cell.row(), cell.column()});
    }
    QList<int> columns;
    for (int column = left; column <= right; ++column) {
        // An empty function hides nothing; calling it would throw.
        if (!hidden || !hidden(column)) {
            columns.append(column);
        }
    }
    QStringList lines;
    QStringList headings;
    for (int column : columns) {
        headings.append(model.headerData(column, Qt::Horizontal).toString());
    }
    lines.append(headings.join(u'\t'));
    for (int row = top; row <= bottom; ++row) {
        QStringList line;
        for (int column : columns) {
            line.append(chosen.contains({row, column}) ? model.index(row, column).data().toString()
                                                       : QString());
        }
        lines.append(line.join(u'\t'));
    }
    return lines.join(u'\n') + u'\n';
}

std::vector<QStringList> rowsOfText(const QString& text) {
    std::vector<QStringList> rows;
    QStringList lines = text.split(u'\n');
    // "a\n" splits into "a" and "", and the latter goes. Only one is dropped, so an earlier blank
    // line stays as a row of one empty cell.
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        rows.push_back(line.split(u'\t'));
    }
    return rows;
}

}  // namespace app
