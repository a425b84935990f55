// One unit as the balance chart plots it: plain values, so that the chart knows nothing of the
// document or a model, and whoever holds the units decides which of them reach it.
#pragma once

#include <QPointF>
#include <QString>

#include <optional>

namespace app {

struct ChartPoint {
    int unit = -1;    // the catalogue index, what the chart reports back
    int faction = 0;  // index into rules::Factions()
    QString group;    // the sidebar group ("Structures", "Vehicles", ..., or a subhouse's name)
    QString name;     // "Harkonnen/Scout"
    double cost = 0;  // whole numbers
    double buildTime = 0;
    // (buildTime, cost) as the file holds them, when the unit has unsaved values that differ.
    std::optional<QPointF> file;
    // (buildTime, cost) as the baseline holds them, when there is one with whole numbers.
    std::optional<QPointF> baseline = std::nullopt;
};

}  // namespace app
