#pragma once

// The parts of a history entry's page: its identity block with the era and
// shelves chips, the dated timeline of its events, the strip of people of
// its time and its cited sources.

#include "services/library/history/library_history.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace lectorio {

class Router;

class HistoryIdentity final : public QWidget {
    Q_OBJECT
public:
    HistoryIdentity(const HistoryEntry &entry, bool wide, Router *router, QWidget *parent = nullptr);
};

// One row per event: year, dot with the line to the next, text.
class HistoryTimeline final : public QWidget {
    Q_OBJECT
public:
    using Background = std::function<QColor()>;
    HistoryTimeline(const QList<HistoryEvent> &events, QColor accent, Background background, int yearWidth,
                    double textSize, QWidget *parent = nullptr);
    [[nodiscard]] int rowCount() const { return _rows; }

private:
    int _rows = 0;
};

class HistoryContemporaries final : public QWidget {
    Q_OBJECT
public:
    HistoryContemporaries(const QList<HistoryEntry> &entries, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] int itemCount() const { return _count; }

private:
    int _count = 0;
};

// Nothing without sources; else "SOURCES" and one row per source.
[[nodiscard]] QWidget *historySources(const HistoryEntry &entry);

} // namespace lectorio
