#pragma once

// The table form of a word-study chart: text cells under labelled columns,
// one row marked, and the less important columns dropped on a narrow window
// with a note that says so.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace lectorio {

struct LexiconTableColumn final {
    QString label;
    bool hiddenWhenNarrow = false;
    bool numeric = false; // right-aligned, as wide as its widest cell
};

struct LexiconTableModel final {
    QList<LexiconTableColumn> columns;
    QList<QStringList> rows; // formatted, in column order; a row may be short
    std::optional<int> highlighted;
};

// Narrow below 760 logical pixels of the whole window.
[[nodiscard]] bool lexiconWindowIsNarrow(const QWidget *widget);
// "1 column hidden on a narrow screen — rotate or widen the window to see it."
[[nodiscard]] QString lexiconHiddenColumnsNote(int hidden);

class LexiconDataTable final : public QWidget {
    Q_OBJECT
public:
    LexiconDataTable(LexiconTableModel model, bool narrow, QWidget *parent = nullptr);

    [[nodiscard]] QStringList shownColumns() const;
    // The texts of a shown row, in shown-column order.
    [[nodiscard]] QStringList shownRow(int row) const;
    [[nodiscard]] int rowCount() const { return int(_model.rows.size()); }
    [[nodiscard]] std::optional<int> highlightedRow() const { return _model.highlighted; }
    [[nodiscard]] std::optional<QString> note() const { return _note; }
    [[nodiscard]] bool isEmptyTable() const { return _model.rows.isEmpty(); }

private:
    LexiconTableModel _model;
    QList<int> _shown;
    std::optional<QString> _note;
};

} // namespace lectorio
