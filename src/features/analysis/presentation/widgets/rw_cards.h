#pragma once

// The analysis views' passage cards: one whose words shimmer while the
// answer streams, one with the highlighted phrases tinted in their
// dimension's colour, and the evidence tab.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analysis/presentation/widgets/analysis_span_text.h"
#include "models/analysis/reference_weight.h"

#include <QList>
#include <QString>
#include <QWidget>

class QPainter;
class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AnimationController;
class KitText;

// The text with each highlighted phrase (rwHighlightRanges) a tinted run:
// the dimension's colour at 0.34 over the surface.
[[nodiscard]] QList<AnalysisTextRun> rwSpans(const QString &text, const QList<ReferenceHighlight> &highlights,
                                             const DimensionColorOf &colorFor, RwOverlap overlap = RwOverlap::skip);

// Runs of whitespace and the stretches between them; joined they give the text back.
[[nodiscard]] QStringList rwTokenize(const QString &text);
[[nodiscard]] bool rwIsWord(const QString &token);

// How one word is drawn at a moment of the wash.
struct RwWashWord final {
    double brightness = 1; // 0: secondary text colour, 1: text colour
    double dy = 0;         // down by this many pixels
};
// The wash at clock value t for each token (whitespace tokens get a still, full one).
[[nodiscard]] QList<RwWashWord> rwWashFrame(const QStringList &tokens, int wordCount, double t, bool reducedMotion);

class RwAnimatedVerseCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWashMs = 2600;

    RwAnimatedVerseCard(QString title, QString text, QWidget *parent = nullptr);

    void setContent(const QString &title, const QString &text);
    [[nodiscard]] const QStringList &tokens() const { return _tokens; }
    [[nodiscard]] int wordCount() const { return _wordCount; }
    [[nodiscard]] bool isWashing() const;
    [[nodiscard]] AnimationController &wash() const { return *_wash; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] int textHeight(int width) const;

    QString _title;
    QString _text;
    QStringList _tokens;
    int _wordCount = 0;
    AnimationController *_wash;
};

// The passage card's face: the surface (or stained-glass gradient and texture), a border, corners of 14.
void paintAnalysisCard(QPainter &painter, const QRect &rect);

struct RwHighlightCardParts {
    QString title;
    QString text;
    QList<ReferenceHighlight> highlights;
    DimensionColorOf colorFor = referenceDimensionColor;
    RwOverlap overlap = RwOverlap::skip;
    QWidget *badge = nullptr;
    QWidget *footer = nullptr;
};

class RwHighlightCard final : public QWidget {
    Q_OBJECT
public:
    explicit RwHighlightCard(RwHighlightCardParts parts, QWidget *parent = nullptr);
    [[nodiscard]] AnalysisSpanText *textView() const { return _text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnalysisSpanText *_text;
};

// The evidence items as one "Evidence" panel of linked lines, or the empty text.
class RwEvidence final : public QWidget {
    Q_OBJECT
public:
    RwEvidence(const QList<ReferenceEvidence> &evidence, const QString &emptyText, VerseActionsServices services,
               QWidget *parent = nullptr);
};

// A passage while an analysis streams: the wave ("wave-" + label) until its
// first highlight arrives, then tinted ("tinted-" + label).
[[nodiscard]] QWidget *rwPassage(const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights);
// A tab's list: a plain vertical scroll over the view's background, with that bottom spacing.
[[nodiscard]] QScrollArea *rwScroll(QWidget *inner, int bottom = 0);
// A column without spacing or margins, set on the widget.
QVBoxLayout *rwColumnOf(QWidget *widget);

// The icon of an evidence key: translate, account tree, link, menu book,
// history edu; fact check for any other.
[[nodiscard]] QString rwEvidenceIcon(const QString &key);

} // namespace lectorio
