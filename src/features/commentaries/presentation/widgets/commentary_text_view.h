#pragma once

// One commentary text as one selectable text view, built from plain runs:
// prose, dotted glossary marks (hit-tested ranges whose tap opens the
// explanation sheet), notes set apart behind a rule, verse and work
// headings, and introductions as tinted heading and body blocks. It is as
// tall as its text and draws on its owner's background.

#include "features/commentaries/application/commentary_span.h"
#include "shared/widgets/text/kit_text.h"

#include <QTextEdit>

#include <functional>
#include <optional>

namespace lectorio {

class CommentaryGlossMarks;

class CommentaryTextView final : public QTextEdit {
    Q_OBJECT
public:
    static constexpr double kLineHeight = 1.4;
    static constexpr double kNoteRule = 2;
    static constexpr double kNoteGap = 12;
    static constexpr double kNoteSpace = 6;
    static constexpr double kTapSlop = 18;

    explicit CommentaryTextView(QWidget *parent = nullptr);

    // The prose's font (13.5 px notes when it has no size of its own: 14 − 0.5).
    void setBaseFont(const std::optional<QFont> &font);
    // Lays the runs out; gloss runs take their handlers' ranges in `marks`.
    void setSpans(const CommentarySpans &spans, CommentaryGlossMarks &marks);
    // Mouse selection on or off (a collapsed card only scrolls).
    void setSelectable(bool selectable);
    // Run on a press that lands on a mark or an introduction heading.
    void setClaim(std::function<void()> claim) { _claim = std::move(claim); }

    [[nodiscard]] bool hasSelectedText() const;
    // The mark or heading under a point of the view, if any.
    [[nodiscard]] bool isOnControl(QPoint position) const;
    [[nodiscard]] std::optional<QString> glossAt(QPoint position) const;
    [[nodiscard]] std::optional<int> introductionAt(QPoint position) const;
    // Where a run of the text stands, for tests and hosts.
    [[nodiscard]] QRect rangeRect(int start, int end) const;
    [[nodiscard]] QRect introductionRect(int entry) const;
    [[nodiscard]] double noteFontSize() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void glossTapped(const QString &abbreviation);
    void introductionTapped(int entry);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] int positionAt(QPoint position) const;
    void paintDecorations(QPainter &painter) const;
    void fitHeight();

    std::optional<QFont> _baseFont;
    CommentarySpans _spans;
    CommentaryGlossMarks *_marks = nullptr;
    std::function<void()> _claim;
    std::optional<QPoint> _controlDown;
    bool _selectable = true;
};

} // namespace lectorio
