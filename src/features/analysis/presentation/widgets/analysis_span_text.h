#pragma once

// Analysis prose drawn from runs: each run plain, tinted (semibold on a
// background) or a link (bold primary, underlined), as text formats of one
// document, never as markup built from the text. A tap on a link reports its
// number; a line limit ends the last line in an ellipsis.

#include "shared/widgets/text/kit_text.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QTextDocument;

namespace lectorio {

struct AnalysisTextRun final {
    QString text;
    std::optional<QColor> background; // a tinted run: semibold on this colour
    int link = -1;                    // a link run: its number, reported on a tap
    bool regularWeight = false;       // a tinted run in the text's own weight

    friend bool operator==(const AnalysisTextRun &, const AnalysisTextRun &) = default;
};

class AnalysisSpanText final : public QWidget {
    Q_OBJECT
public:
    AnalysisSpanText(QList<AnalysisTextRun> runs, KitTextStyle style, QWidget *parent = nullptr);
    ~AnalysisSpanText() override;

    void setRuns(QList<AnalysisTextRun> runs);
    void setStyle(KitTextStyle style);
    [[nodiscard]] const QList<AnalysisTextRun> &runs() const { return _runs; }
    [[nodiscard]] const KitTextStyle &style() const { return _style; }
    // The text as drawn at the current width (ellipsis included).
    [[nodiscard]] QString shownText() const;
    // The link number under a point, or -1.
    [[nodiscard]] int linkAt(const QPoint &point) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

Q_SIGNALS:
    void linkTapped(int link);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The document laid out at the width, cut to the line limit.
    QTextDocument &documentAt(int width) const;
    void fill(QTextDocument &document, const QList<AnalysisTextRun> &runs) const;

    QList<AnalysisTextRun> _runs;
    KitTextStyle _style;
    std::unique_ptr<QTextDocument> _document;
    mutable int _laidOutWidth = -1;
    int _pressedLink = -1;
};

} // namespace lectorio
