/*
 * Shows a word's history as eras along a vertical rail, with verse chips under them and a summary
 * at the end. The result view asks for references only when it isn't streaming, so during
 * streaming no reference is parsed and no chip is built. Each era node paints its own dot and
 * piece of rail in the left margin that its column keeps free, and the timeline stacks the nodes
 * without spacing. A tap on a chip starts the verse actions sheet as a detached task.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_history_timeline.h"

#include "services/ai_chat/verse_reference_detection.h"
#include "shared/widgets/pills/verse_chip.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_insight_views.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>

#include <cmath>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kRailWidth = 9;
constexpr int kRailGap = 10;
// This gap lies inside the node and not between nodes in the layout, so the rail, drawn to the
// node's full height, runs on through it.
constexpr int kNodeBottom = 14;

// The small gold-outlined "BEYOND THE CORPUS" badge.
class BeyondCorpusBadge final : public QWidget {
public:
    explicit BeyondCorpusBadge(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("BeyondCorpusBadge"));
        setFixedSize(sizeHint());
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The 12 leaves 6 on each side of the centred text. The constructor fixes the badge at
        // this size, so it neither stretches nor shrinks in the head row.
        return QSize(int(std::ceil(kitTextAdvance(text(), font()))) + 12, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QColor outline = lexemeInsightGold();
        // Only the outline is softened; the text below asks for the gold again and gets it at full
        // strength.
        outline.setAlphaF(0.6f);
        painter.setPen(QPen(outline, 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setFont(font());
        painter.setPen(lexemeInsightGold());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    static QString text() { return QStringLiteral("BEYOND THE CORPUS"); }
    static QFont font() { return kitFont(8.5, 700); }
};

} // namespace

// Only the "classical" era depends on the language. An unknown key is returned unchanged, so a key
// such as "modern" would appear as "MODERN" in a node's title.
QString lexemeEraName(const QString &era, bool hebrew)
{
    if (era == QLatin1String("classical"))
        return hebrew ? QStringLiteral("Ancient background") : QStringLiteral("Classical Greek");
    if (era == QLatin1String("septuagint"))
        return QStringLiteral("Septuagint");
    if (era == QLatin1String("nt"))
        return QStringLiteral("New Testament");
    if (era == QLatin1String("reception"))
        return QStringLiteral("Reception");
    return era;
}

LexemeEraRefs::LexemeEraRefs(const QStringList &refs, VerseActionsServices actions, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeEraRefs"));
    // Each reference gives at most one verse: the first span found in it. Text in which no span is
    // found is skipped, so there can be fewer chips than references.
    for (const QString &ref : refs)
        if (const QList<DetectedVerseSpan> spans = detectVerseSpans(ref); !spans.isEmpty())
            _verses << spans.constFirst().verse;
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, this);
    wrap->setContentsMargins(0, 6, 0, 0);
    for (const DetectedVerse &verse : _verses) {
        // The sheet needs this widget as its parent, but the tap handler can't assume it still
        // exists; the guarded pointer covers that, while the services and the verse are copied
        // into the closure.
        QPointer<LexemeEraRefs> self = this;
        wrap->addWidget(new VerseChip(verse.label, [self, actions, verse] {
            if (self)
                startDetached(showVerseActionsSheet(self.data(), actions, verse));
        }, this));
    }
}

QList<VerseChip *> LexemeEraRefs::chips() const { return findChildren<VerseChip *>(); }

LexemeHistoryEraNode::LexemeHistoryEraNode(const LexemeHistoryEra &era, bool hebrew, bool showRefs,
                                           VerseActionsServices actions, QWidget *parent)
    : QWidget(parent), _era(era), _hebrew(hebrew)
{
    setObjectName(QStringLiteral("LexemeHistoryEraNode"));
    // The left margin is 9 + 10 = 19: the rail and dot are painted in the first 9, and the rest
    // separates them from the text.
    auto *column = paddedColumn(this, QMargins(kRailWidth + kRailGap, 0, 0, kNodeBottom), 3);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KitText(title(), KitTextStyle{kitFont(10.5, 700, 0.5), [] { return AppColors::textSecondary(); }, 1, false},
                                this),
                    0, Qt::AlignVCenter);
    if (_era.beyondCorpus)
        head->addWidget(new BeyondCorpusBadge(this), 0, Qt::AlignVCenter);
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(new KitText(_era.text, KitTextStyle{kitFont(13), [] { return AppColors::textSecondary(); }, 0, true, 1.45},
                                  this));
    if (showRefs) {
        auto *refs = new LexemeEraRefs(_era.refs, std::move(actions), this);
        // References are parsed in the constructor of LexemeEraRefs, so it has to be built before
        // it can be found empty. It is then deleted before entering the column, which avoids a
        // blank strip, and _refs is not assigned.
        if (refs->verses().isEmpty())
            delete refs;
        else {
            _refs = refs;
            column->addWidget(refs);
        }
    }
}

QString LexemeHistoryEraNode::title() const { return lexemeEraName(_era.era, _hebrew).toUpper(); }

QColor LexemeHistoryEraNode::dotColor() const { return _era.beyondCorpus ? lexemeInsightGold() : AppColors::primary(); }

void LexemeHistoryEraNode::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double centre = kRailWidth / 2.0;
    painter.setPen(QPen(AppColors::border(), 1.5));
    // The dot covers 4 to 13 from the top, and the rail starts at 13 so that it doesn't cross the
    // dot. It ends at the node's lower edge, 4 above the next dot; the last node draws its rail
    // too.
    painter.drawLine(QPointF(centre, 4 + kRailWidth), QPointF(centre, height()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor());
    painter.drawEllipse(QRectF(0, 4, kRailWidth, kRailWidth));
}

LexemeHistoryTimeline::LexemeHistoryTimeline(const LexemeHistoryInsight &insight, bool hebrew, bool showRefs,
                                             VerseActionsServices actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeHistoryTimeline"));
    auto *column = flushColumn(this, 0);
    for (const LexemeHistoryEra &era : insight.eras) {
        // The services are copied for each node, because moving them would leave nothing
        // dependable for the eras after the first.
        auto *node = new LexemeHistoryEraNode(era, hebrew, showRefs, actions, this);
        _nodes << node;
        column->addWidget(node);
    }
    // With an empty summary the extra spacing is left out as well.
    if (!insight.summary.isEmpty()) {
        column->addSpacing(4);
        QFont italic = kitFont(12.5);
        italic.setItalic(true);
        auto *summary = new KitText(insight.summary, KitTextStyle{italic, [] { return AppColors::textMuted(); }, 0, true, 1.4}, this);
        summary->setObjectName(QStringLiteral("LexemeHistorySummary"));
        column->addWidget(summary);
    }
}

LexemeHistoryResultView::LexemeHistoryResultView(const LexemeHistoryInsight &insight, bool hebrew, bool streaming,
                                                 VerseActionsServices actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeHistoryResultView"));
    auto *column = flushColumn(this, 10);
    _header = new LexemeInsightHeader(QStringLiteral("WORD HISTORY"), streaming, this);
    column->addWidget(_header);
    // References stay hidden until streaming ends. The flag is read only here in the constructor,
    // so showing them takes a new view built with streaming false.
    _timeline = new LexemeHistoryTimeline(insight, hebrew, !streaming, std::move(actions), this);
    column->addWidget(_timeline);
}

} // namespace lectorio
