/*
 * Fills the chat area while there is no conversation to show. Whether the server is configured is
 * asked once, in the constructor, and picks one of two columns: a notice alone, or an invitation
 * with starter chips and a line on the sources. A tapped chip hands its full question, not its
 * label, to onSuggestion. Stretches above and below keep either column centred in height.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_empty_state.h"

#include "services/session/supabase_config.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

QFont starterChipFont() { return kitFont(13, 600); }

// Plain functions, since the icon and the text are given a colour as a function pointer, and a
// shade with its own opacity needs one too.
QColor groundingIconColour() { return withAlpha(AppColors::textMuted(), 0.8); }
QColor groundingTextColour() { return withAlpha(AppColors::textMuted(), 0.85); }

QWidget *groundingLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    // The cap works together with the stretches around this line in the constructor, which share
    // out the width beyond 360.
    line->setMaximumWidth(360);
    auto *row = flushRow(line, 8);
    auto *shield = new KitIcon(QStringLiteral("shield"), 14, &groundingIconColour, line);
    row->addWidget(shield, 0, Qt::AlignTop);
    row->addWidget(new KitText(QStringLiteral("Answers draw on the historic confessions and creeds \u2014 Westminster, "
                                              "Scots, Heidelberg and more \u2014 and on your own notes, topics and journal."),
                               {.font = kitFont(11.5), .colour = &groundingTextColour, .lineHeight = 1.4}, line),
                   1);
    return line;
}

} // namespace

const QList<AiChatStarter> &aiChatStarters()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The label is what the chip shows, the question what is asked.
    static const QList<AiChatStarter> starters{
        {QStringLiteral("Trace a theme"),
         QStringLiteral("Trace a biblical theme from the Old Testament to its fulfillment in Christ, with the key "
                        "passages along the way.")},
        {QStringLiteral("Explain a hard verse"),
         QStringLiteral("Take a difficult verse and explain it as a Reformed commentator would, noting the main "
                        "interpretive options.")},
        {QStringLiteral("Word study"),
         QStringLiteral("Do a Greek or Hebrew word study on a key term and show how it shapes the passage\u2019s "
                        "meaning.")},
    };
    return starters;
}

AiChatStarterChip::AiChatStarterChip(QString label, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The one way to the callback, for the mouse handler as for other callers; an empty callback is
// ignored.
void AiChatStarterChip::tap()
{
    if (_onTap)
        _onTap();
}

QSize AiChatStarterChip::sizeHint() const
{
    // Adds 14 on each side and 9 above and below, rounded up so that the label is not cut. A label
    // of 90.4 gives 118.4, so 119.
    const QFontMetricsF metrics(starterChipFont());
    return {int(std::ceil(metrics.horizontalAdvance(_label) + 28)), int(std::ceil(metrics.height() + 18))};
}

void AiChatStarterChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintPill(painter, rect(), AppColors::surface(), withAlpha(AppColors::primary(), 0.5));
    painter.setFont(starterChipFont());
    painter.setPen(AppColors::primary());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
}

void AiChatStarterChip::mouseReleaseEvent(QMouseEvent *event)
{
    // Counts on release and just inside the chip, so a press can be taken back by dragging off it.
    // Other mouse buttons do nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

AiChatEmptyState::AiChatEmptyState(std::function<void(const QString &question)> onSuggestion, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatEmptyState"));
    auto *column = paddedColumn(this, QMargins(24, 24, 24, 24), 0);
    column->addStretch(1);
    if (!SupabaseConfig::isConfigured()) {
        // No starter to press: the assistant is off, and it says so before any question.
        column->addWidget(new KitIcon(QStringLiteral("cloud_off"), 26, &AppColors::textMuted, this), 0, Qt::AlignHCenter);
        column->addSpacing(12);
        // Setting this is what makes notice() non-empty; the early return below leaves the list of
        // chips empty, so the two never occur together.
        _notice = new KitText(SupabaseConfig::noServerNotice(),
                              {.font = kitFont(13), .colour = &AppColors::textSecondary, .lineHeight = 1.4,
                               .alignment = Qt::AlignHCenter | Qt::AlignTop},
                              this);
        _notice->setMaximumWidth(380);
        column->addWidget(_notice, 0, Qt::AlignHCenter);
        column->addStretch(1);
        return;
    }
    column->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 26, &AppColors::primary, this), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(new KitText(QStringLiteral("Ask the study assistant anything \u2014 or start with:"),
                                  {.font = kitFont(13), .colour = &AppColors::textMuted,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                  this));
    column->addSpacing(16);
    auto *chips = new QWidget(this);
    auto *wrap = new WrapLayout(8, 8, Qt::AlignHCenter, chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const AiChatStarter &starter : aiChatStarters()) {
        // Each chip holds its own copy of the callback and the question, and so depends on neither
        // the loop variable nor this constructor's parameter.
        auto *chip = new AiChatStarterChip(starter.label,
                                           [onSuggestion, question = starter.question] {
                                               if (onSuggestion)
                                                   onSuggestion(question);
                                           },
                                           chips);
        wrap->addWidget(chip);
        // Kept for lookup in display order; the chips are owned by their host widget.
        _chips.push_back(chip);
    }
    column->addWidget(chips);
    column->addSpacing(22);
    // Centred between stretches, not by alignment: a vertical layout measures an
    // aligned item's height at the full column width, not at its capped width.
    auto *grounding = new QHBoxLayout;
    grounding->addStretch(1);
    // With stretches of 1, 100 and 1 the line gets nearly all the width until its cap, and the
    // sides share the rest. An inner width of 306 gives it about 300 with 3 at each side; one of
    // 752 gives it 360 with 196 at each side.
    grounding->addWidget(groundingLine(this), 100);
    grounding->addStretch(1);
    column->addLayout(grounding);
    column->addStretch(1);
}

// The pointer is null when the starters are shown, which gives an empty string.
QString AiChatEmptyState::notice() const { return _notice ? _notice->text() : QString(); }

} // namespace lectorio
