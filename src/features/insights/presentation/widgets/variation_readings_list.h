#pragma once

// The "Readings" block: every variation unit of the verses in view, its base
// reading with its witnesses and each alternative with its witnesses and gloss.

#include "features/insights/application/book_readings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace lectorio {

struct VariationReadingRow {
    // 38 wide: the reference, "" on a one-verse base row, "  ·" on an alternative.
    QString label;
    QString text;
    QStringList witnesses;
    bool isBase = false;
    std::optional<QString> gloss;
};

// One unit: its base row, then a row per alternative.
class VariationUnitRow final : public QWidget {
    Q_OBJECT
public:
    VariationUnitRow(const VariationUnit &unit, std::optional<QString> referenceLabel, bool rightToLeft,
                     QWidget *parent = nullptr);

    [[nodiscard]] static QList<VariationReadingRow> rowsOf(const VariationUnit &unit,
                                                           const std::optional<QString> &referenceLabel);
    [[nodiscard]] const QList<VariationReadingRow> &rows() const { return _rows; }

private:
    QList<VariationReadingRow> _rows;
};

class VariationReadingsList final : public QWidget {
    Q_OBJECT
public:
    VariationReadingsList(const BookReadings &readings, int chapter, const QList<int> &verses, int maxUnits,
                          bool rightToLeft, QWidget *parent = nullptr);

    // Nothing to show: no unit in the listed verses (the block stays hidden).
    [[nodiscard]] bool isEmpty() const { return _unitRows.isEmpty(); }
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &sourceLine() const { return _source; }
    // "+ <n> more in this chapter", or "".
    [[nodiscard]] const QString &moreLine() const { return _more; }
    [[nodiscard]] const QList<VariationUnitRow *> &unitRows() const { return _unitRows; }

private:
    QString _title;
    QString _source;
    QString _more;
    QList<VariationUnitRow *> _unitRows;
};

} // namespace lectorio
