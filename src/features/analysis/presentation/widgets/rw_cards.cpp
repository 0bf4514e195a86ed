/*
 * Builds the passage cards and the evidence list of the analysis views. Plain text is split into
 * words and whitespace, laid out once for measuring and again for painting, and each word is then
 * drawn by hand so that a repeating clock can brighten and lift it. Highlighted text goes another
 * way: ranges become a list of plain and tinted runs that a span text widget shows. The painted
 * card depends on its tokens joining back to exactly the source text, because character offsets
 * into the layout are summed from token lengths.
 */
#include "features/analysis/presentation/widgets/rw_cards.h"

#include "features/analysis/presentation/widgets/analysis_linked_text.h"
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "models/analysis/rw_highlight_ranges.h"
#include "platform/motion_preference.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

constexpr int kRwCardPadding = 14;
constexpr int kRwTitleGap = 8;
constexpr double kRwVerseSize = 15;

KitTextStyle rwCardTitleStyle()
{
    return {.font = kitFont(11, 800, 0.4), .colour = &AppColors::textMuted, .wrap = false};
}

// One line of title is measured: the style does not wrap, so the width of 1000 has no influence on
// the result. Both heightForWidth and paintEvent take the title's height from here, which keeps
// the verse's origin and the card's height in step.
int rwTitleHeight()
{
    return KitText::heightFor(QStringLiteral("X"), rwCardTitleStyle(), 1000);
}

// Lays the verse out once per width; words are then drawn one by one where it put them.
struct RwVerseLayout {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
};

// Each line gets a slot of 15 * 1.5 = 22.5 pixels whatever the font's own line height, so three
// lines make a height of 67.5. Empty text still counts as one slot, which keeps a card without
// text from collapsing. A width below 1, as on a very narrow card, is raised to 1.
RwVerseLayout layOutVerse(const QString &text, double width)
{
    RwVerseLayout result;
    result.layout = std::make_unique<QTextLayout>(text, kitFont(kRwVerseSize));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    result.layout->setTextOption(option);
    result.layout->beginLayout();
    double y = 0;
    const double leading = kRwVerseSize * 1.5;
    while (true) {
        QTextLine line = result.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y + (leading - line.height()) / 2));
        y += leading;
    }
    result.layout->endLayout();
    result.height = text.isEmpty() ? leading : y;
    return result;
}

} // namespace

// Walks the ranges with a cursor, adding the plain stretch before each range and then the tinted
// one, whose end is exclusive. For ten characters and a range from 3 to 5 the runs are characters
// 0 to 2, 3 to 4 and 5 to 9. The walk relies on ranges that ascend and do not overlap; otherwise
// text would repeat. Empty text without ranges gives no runs.
QList<AnalysisTextRun> rwSpans(const QString &text, const QList<ReferenceHighlight> &highlights,
                               const DimensionColorOf &colorFor, RwOverlap overlap)
{
    QList<AnalysisTextRun> runs;
    int cursor = 0;
    for (const RwHighlightRange &range : rwHighlightRanges(text, highlights, overlap)) {
        if (range.start > cursor)
            runs.append({text.mid(cursor, range.start - cursor), std::nullopt, -1});
        // An empty colorFor is allowed and falls back to the standard dimension colours.
        const QColor colour = QColor::fromRgba(colorFor ? colorFor(range.dim) : referenceDimensionColor(range.dim));
        runs.append({text.mid(range.start, range.end - range.start), textHighlightColor(colour, 0.34), -1});
        cursor = range.end;
    }
    if (cursor < text.size())
        runs.append({text.mid(cursor), std::nullopt, -1});
    return runs;
}

// Whitespace is kept as tokens of its own, so "a  b" gives "a", two spaces and "b". No character
// is dropped, which paintEvent needs to turn token lengths into text positions. Empty text gives
// an empty list.
QStringList rwTokenize(const QString &text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QStringList tokens;
    qsizetype last = 0;
    QRegularExpressionMatchIterator runs = whitespace.globalMatch(text);
    while (runs.hasNext()) {
        const QRegularExpressionMatch run = runs.next();
        if (run.capturedStart() > last)
            tokens.append(text.mid(last, run.capturedStart() - last));
        tokens.append(run.captured());
        last = run.capturedEnd();
    }
    if (last < text.size())
        tokens.append(text.mid(last));
    return tokens;
}

bool rwIsWord(const QString &token)
{
    return !token.trimmed().isEmpty();
}

// Returns one entry per token, so the caller can index it with the token's index. Only words
// advance k, so whitespace does not disturb the spacing of the wave. The factor 2 fits two crests
// into the text when wordCount equals the words in tokens; a count of zero is replaced by 1 to
// avoid dividing by it.
QList<RwWashWord> rwWashFrame(const QStringList &tokens, int wordCount, double t, bool reducedMotion)
{
    QList<RwWashWord> frame;
    frame.reserve(tokens.size());
    const double n = wordCount > 0 ? wordCount : 1;
    int k = 0;
    for (const QString &token : tokens) {
        if (!rwIsWord(token)) {
            frame.append(RwWashWord{});
            continue;
        }
        // With four words at t = 0 the phases are 0, 0.5, 0 and 0.5. Growing t moves the crests
        // towards later words, and t = 1 gives the same phases as t = 0, so the repeat has no
        // jump. fmod keeps the sign of a negative value, hence the added 1.
        double phase = std::fmod(2.0 * k / n - t, 1.0);
        if (phase < 0)
            phase += 1;
        const double c = std::abs(2 * phase - 1);
        const double s = 1 - c;
        // Smooths the triangle s, which is 0 at phase 0 and 1 at phase 0.5. The word then goes
        // from w = 0, dim and one pixel down, to w = 1, bright and one pixel up; at phase 0.75 w
        // is 0.5 and dy is 0.
        const double w = s * s * (3 - 2 * s);
        frame.append(reducedMotion ? RwWashWord{} : RwWashWord{w, 1 - 2 * w});
        ++k;
    }
    return frame;
}

// The tokens are cut from the member _text, which is declared and so initialised before _tokens;
// the parameter has been moved from by then. The size policy must announce height for width, or
// layouts would not ask for the height of the wrapped verse.
RwAnimatedVerseCard::RwAnimatedVerseCard(QString title, QString text, QWidget *parent)
    : QWidget(parent), _title(std::move(title)), _text(std::move(text)), _tokens(rwTokenize(_text)),
      _wash(new AnimationController(std::chrono::milliseconds(kWashMs), this))
{
    for (const QString &token : _tokens)
        _wordCount += rwIsWord(token) ? 1 : 0;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(_wash, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_wash);
}

void RwAnimatedVerseCard::setContent(const QString &title, const QString &text)
{
    _title = title;
    // Unchanged text keeps its tokens and skips a new layout pass, while changed text may wrap to
    // another number of lines, so the parent layout is told. The wash clock is left running, so
    // streaming updates do not restart the wave.
    if (text != _text) {
        _text = text;
        _tokens = rwTokenize(_text);
        _wordCount = 0;
        for (const QString &token : _tokens)
            _wordCount += rwIsWord(token) ? 1 : 0;
        updateGeometry();
    }
    update();
}

bool RwAnimatedVerseCard::isWashing() const
{
    return _wash->isRepeating();
}

// The width is the card's outer width; the padding taken off here must match that in paintEvent,
// or the measured and painted lines would break differently. At 360 the verse gets 332 pixels.
int RwAnimatedVerseCard::textHeight(int width) const
{
    return int(std::ceil(layOutVerse(_text, width - 2 * kRwCardPadding).height));
}

int RwAnimatedVerseCard::heightForWidth(int width) const
{
    return kRwCardPadding * 2 + rwTitleHeight() + kRwTitleGap + textHeight(width);
}

QSize RwAnimatedVerseCard::sizeHint() const
{
    return {360, heightForWidth(360)};
}

void RwAnimatedVerseCard::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, 14);
    SmoothPainter painter(this);
    painter.setFont(rwCardTitleStyle().font);
    painter.setPen(AppColors::textMuted());
    const int titleHeight = rwTitleHeight();
    painter.drawText(QRectF(kRwCardPadding, kRwCardPadding, width() - 2 * kRwCardPadding, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _title);

    const QPointF origin(kRwCardPadding, kRwCardPadding + titleHeight + kRwTitleGap);
    const RwVerseLayout verse = layOutVerse(_text, width() - 2 * kRwCardPadding);
    const bool reduced = MotionPreference::instance().animationsDisabled();
    const QList<RwWashWord> frame = rwWashFrame(_tokens, _wordCount, _wash->value(), reduced);
    const QColor dim = AppColors::textSecondary();
    const QColor bright = AppColors::text();
    painter.setFont(kitFont(kRwVerseSize));
    int offset = 0;
    for (qsizetype i = 0; i < _tokens.size(); ++i) {
        const QString &token = _tokens[i];
        if (rwIsWord(token)) {
            // The offset counts characters from the start of the text, whitespace tokens included,
            // and finds the line and x position the layout gave this word. Drawing happens at the
            // baseline, hence the ascent.
            const QTextLine line = verse.layout->lineForTextPosition(offset);
            if (line.isValid()) {
                const double x = line.cursorToX(offset);
                painter.setPen(reduced ? bright : lerpColor(dim, bright, frame[i].brightness));
                painter.drawText(origin + QPointF(x, line.y() + line.ascent() + frame[i].dy), token);
            }
        }
        offset += int(token.size());
    }
}

// The badge and footer are optional and become children of the card. A footer is set off by 12
// pixels, a line one pixel high and 12 more.
RwHighlightCard::RwHighlightCard(RwHighlightCardParts parts, QWidget *parent) : QWidget(parent)
{
    auto *column = paddedColumn(this, QMargins(kRwCardPadding, kRwCardPadding, kRwCardPadding, kRwCardPadding), 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(new KitText(parts.title, rwCardTitleStyle(), this), 1);
    if (parts.badge) {
        parts.badge->setParent(this);
        titleRow->addWidget(parts.badge);
    }
    column->addLayout(titleRow);
    column->addSpacing(kRwTitleGap);
    _text = new AnalysisSpanText(rwSpans(parts.text, parts.highlights, parts.colorFor, parts.overlap),
                                 {.font = kitFont(kRwVerseSize), .colour = &AppColors::text, .lineHeight = 1.6}, this);
    column->addWidget(_text);
    if (parts.footer) {
        column->addSpacing(12);
        auto *line = new QWidget(this);
        line->setFixedHeight(1);
        fillBackground(*line, AppColors::border());
        column->addWidget(line);
        column->addSpacing(12);
        parts.footer->setParent(this);
        column->addWidget(parts.footer);
    }
}

void paintAnalysisCard(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.gradient = stainedGlassCardGradient();
    decoration.image = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::border();
    decoration.radii = CornerRadii::all(14);
    // The half-pixel inset puts a one-pixel border on pixel centres, so it stays sharp and inside
    // the rect.
    paintBoxDecoration(painter, QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), decoration);
}

void RwHighlightCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintAnalysisCard(painter, rect());
}

QString rwEvidenceIcon(const QString &key)
{
    if (key == QLatin1String("lexical"))
        return QStringLiteral("translate");
    if (key == QLatin1String("structural"))
        return QStringLiteral("account_tree_outlined");
    if (key == QLatin1String("intertextual"))
        return QStringLiteral("link");
    if (key == QLatin1String("theological"))
        return QStringLiteral("menu_book_outlined");
    if (key == QLatin1String("historical"))
        return QStringLiteral("history_edu_outlined");
    return QStringLiteral("fact_check_outlined");
}

RwEvidence::RwEvidence(const QList<ReferenceEvidence> &evidence, const QString &emptyText, VerseActionsServices services,
                       QWidget *parent)
    : QWidget(parent)
{
    auto *outer = flushColumn(this);
    if (evidence.isEmpty()) {
        outer->addWidget(new RwTabEmpty(emptyText, this));
        return;
    }
    auto *scroll = new QScrollArea(this);
    makePlainVerticalScroll(*scroll);
    auto *page = new QWidget;
    auto *column = flushColumn(page, 0);
    QList<AnalysisEvidenceRow> rows;
    for (const ReferenceEvidence &item : evidence)
        rows.append({item.label, rwEvidenceIcon(item.key),
                     {new AnalysisLinkedText(item.text,
                                             {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .lineHeight = 1.45},
                                             services)}});
    column->addWidget(new AnalysisEvidencePanel(rows, QStringLiteral("Evidence"), page));
    column->addSpacing(24);
    column->addStretch(1);
    // The page is handed over once its layout is filled, and the scroll area then owns it.
    scroll->setWidget(page);
    outer->addWidget(scroll);
}

// The two states are different widget classes, so a caller has to replace the widget when the
// first highlight arrives. The result has no parent; the caller must give it one.
QWidget *rwPassage(const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights)
{
    if (highlights.isEmpty()) {
        auto *card = new RwAnimatedVerseCard(label, text);
        card->setObjectName(QStringLiteral("wave-") + label);
        return card;
    }
    auto *card = new RwHighlightCard({.title = label, .text = text, .highlights = highlights});
    card->setObjectName(QStringLiteral("tinted-") + label);
    return card;
}

QScrollArea *rwScroll(QWidget *inner, int bottom)
{
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    // A positive bottom replaces all four margins, so side and top margins set earlier on the
    // layout become zero. With zero, or a widget without a layout, the margins stay as they are.
    if (bottom > 0 && inner->layout())
        inner->layout()->setContentsMargins(0, 0, 0, bottom);
    // This takes ownership of the widget and switches its autoFillBackground on, so it has to come
    // before the line that switches it off.
    scroll->setWidget(inner);
    // The scroll area fills the page it is given; the view's own background shows through.
    inner->setAutoFillBackground(false);
    return scroll;
}

QVBoxLayout *rwColumnOf(QWidget *widget)
{
    auto *column = flushColumn(widget, 0);
    return column;
}

} // namespace lectorio
