// Cells of a table as tab-separated text, as spreadsheets copy and paste them: a header row,
// then a line a row; and such text read back into rows of cells.
#pragma once

#include <QModelIndexList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractItemModel;

namespace app {

// The rows and columns the cells span, in the model's order, under a row of the columns'
// headings; a cell of that span that is not one of cells is left empty. A column hidden on
// screen is left out, as the user does not see it in the span.
QString cellsAsText(const QAbstractItemModel& model, const QModelIndexList& cells,
                    const std::function<bool(int column)>& hidden = {});

// Rows of cells; a last line break ends the last row and starts none.
std::vector<QStringList> rowsOfText(const QString& text);

}  // namespace app
