#pragma once

// The reader's scrolling list: a model of rows measured without widgets, so
// every row's offset is known at once, and widgets only for the rows within
// one viewport above and below the visible part, recycled by kind. Offset 0
// is the top of the list's first row band (the padding above it included);
// rows prepended above it lie at negative offsets, so adding them moves
// nothing on screen.

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPointer>

#include <functional>
#include <optional>

class QEasingCurve;
class QVariantAnimation;

namespace lectorio {

// Where a verse of a many-verse row stands: its top within the row.
struct ReaderVerseTop {
    int chapter = 0;
    int verse = 0;
    double top = 0.0;
};

struct ReaderRow {
    // Widgets of one kind are handed from row to row.
    QString kind;
    // The row's height at a column width.
    std::function<double(double width)> measure;
    std::function<QWidget *(QWidget *parent)> create;
    // Shows this row's content on a widget of its kind.
    std::function<void(QWidget *widget)> bind;
    // The (chapter, verse) a verse row shows.
    std::optional<std::pair<int, int>> verse;
    // A row of many verses (a prose chapter): each verse's top at a column width.
    std::function<QList<ReaderVerseTop>(double width)> verseTops;
};

class ReaderScrollView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRevealDurationMs = 400;

    explicit ReaderScrollView(QWidget *parent = nullptr);
    ~ReaderScrollView() override;

    // Keeps the offset (clamped to the new extent). The first `above` rows
    // lie above offset 0.
    void setRows(QList<ReaderRow> rows, int above = 0);
    // Above every row: lowers the least offset and keeps the offset, so the
    // text on screen stays where it is.
    void prependRows(QList<ReaderRow> rows);
    // Replaces `count` rows from `at` (at or below offset 0) with `rows`;
    // only the new rows are measured.
    void spliceRows(int at, int count, QList<ReaderRow> rows);
    // New content for the same rows (same count and kinds): every built row
    // keeps its widget and is bound again, so unchanged rows redo nothing.
    void refreshRows(QList<ReaderRow> rows);
    // Like refreshRows for content whose heights cannot have changed (a
    // landing flash moved): nothing is measured again. False, and nothing
    // done, when the rows differ in count or kind.
    bool rebindRows(QList<ReaderRow> rows);
    // The same for one row (same kind, same height): false, and nothing
    // done, when the kind differs or the row does not exist.
    bool rebindRow(int row, ReaderRow replacement);
    void setPadding(const QMarginsF &padding);
    // The column a row gets of the width between the paddings; centred.
    void setColumnRule(std::function<double(double available)> rule);

    [[nodiscard]] int rowCount() const { return int(_rows.size()); }
    // How many rows lie above offset 0.
    [[nodiscard]] int rowsAbove() const { return _above; }
    [[nodiscard]] double rowTop(int row) const;
    [[nodiscard]] double rowHeight(int row) const;
    [[nodiscard]] double columnWidth() const { return _column; }
    [[nodiscard]] double columnLeft() const { return _columnLeft; }
    [[nodiscard]] double contentHeight() const { return _contentHeight; }
    // The row showing a verse, the target verse's included.
    [[nodiscard]] std::optional<int> rowOfVerse(int chapter, int verse) const;
    // The built widget of a row, none outside the built window.
    [[nodiscard]] QWidget *rowWidget(int row) const;
    [[nodiscard]] int builtRowCount() const { return int(_built.size()); }
    // The first verse of a chapter whose row reaches below the viewport's top.
    [[nodiscard]] std::optional<int> topVisibleVerse(int chapter) const;
    // A verse's top in the list: its row's, or its anchor's within a many-verse row.
    [[nodiscard]] std::optional<double> verseTop(int chapter, int verse) const;
    // The offset that brings a verse to 0.3 of the viewport.
    [[nodiscard]] double revealOffsetOfVerse(int chapter, int verse) const;

    [[nodiscard]] double offset() const;
    // Below 0 while rows lie above offset 0.
    [[nodiscard]] double minOffset() const;
    [[nodiscard]] double maxOffset() const;
    [[nodiscard]] double viewportHeight() const;
    // Stops a running reveal and jumps.
    void jumpTo(double offset);
    // Brings a verse to 0.3 of the viewport, at once or over 400 ms; the verse
    // keeps that place while the column reflows under it (a panel beside it
    // opening or closing), until another scroll of ours or the user's.
    void jumpToVerse(int chapter, int verse);
    void revealVerse(int chapter, int verse);
    // The offset that brings a row to 0.3 of the viewport.
    [[nodiscard]] double revealOffsetOf(int row) const;
    // Scrolls there over 400 ms (ease in and out), or jumps without animations.
    void animateTo(double offset);
    // The same over another duration and curve.
    void animateTo(double offset, int durationMs, const QEasingCurve &curve);
    [[nodiscard]] bool isAnimating() const;
    // Between a scroll's start and its rest; a landing started before its first frame counts.
    [[nodiscard]] bool isScrolling() const { return _moving || isAnimating(); }

Q_SIGNALS:
    // Every change of the offset, programmatic or not.
    void offsetChanged(double offset);
    // A scroll began; `byUser` when no jump or reveal of ours moved it. Sent
    // again, by the user, when the user scrolls before one of ours has rested.
    void scrollStarted(bool byUser);
    // The offset came to rest.
    void scrollEnded();
    // The text or one of its rows moved on screen (a scroll, or rows above measured anew).
    void textMoved();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    void _measure();
    // The whole pixels a row widget gets of the column: rows are measured at it, so a row's
    // measured height is the height its widget lays out.
    [[nodiscard]] double _rowWidth() const;
    [[nodiscard]] double _measureRow(const ReaderRow &row) const;
    // Tops from the heights, row `_above` at the padding's top; the verse index follows.
    void _layoutTops();
    void _recycle(int row, QWidget *widget);
    void _updateRange();
    void _setOffset(double offset);
    void _animateOffset(double target, int durationMs, const QEasingCurve &curve);
    // After a reflow: the held verse back at its place, or the running reveal's end moved to it.
    void _followHeldVerse();
    void _place();
    void _noteMovement();

    QList<ReaderRow> _rows;
    QList<double> _tops;
    QList<double> _heights;
    QHash<quint64, int> _verseRows;
    // Anchors of many-verse rows, as list offsets.
    QHash<quint64, double> _verseTops;
    int _above = 0;
    // The top of the content, the padding above the first row included.
    double _contentTop = 0.0;
    QMarginsF _padding;
    std::function<double(double)> _columnRule;
    double _column = 0.0;
    double _columnLeft = 0.0;
    double _measuredWidth = -1.0;
    double _contentHeight = 0.0;
    QWidget *_content;
    QHash<int, QPointer<QWidget>> _built;
    QHash<QString, QList<QPointer<QWidget>>> _pool;
    QVariantAnimation *_reveal;
    std::optional<std::pair<int, int>> _heldVerse;
    bool _reflowed = false;
    class QTimer *_restTimer;
    bool _moving = false;
    bool _movingByUser = false;
};

} // namespace lectorio
