/*
 * Assembles a commentator's card: a header, a caption line and the voice body stand in one painted
 * frame, which a press surface wraps. The surface reports its press and hover state to the frame,
 * which animates its tint and remembers the current tap claim. Header and body receive a
 * forwarding claim from the frame, because they are built before the surface exists. Expansion is
 * decided by the owner: a tap runs its callback, and setExpanded brings the new state back.
 */
#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "models/commentary/commentary_category_label.h"

#include "features/commentaries/application/commentary_text_repair.h"
#include "features/commentaries/application/commentary_voice_copy.h"
#include "features/commentaries/presentation/widgets/commentary_voice_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_header.h"
#include "shared/widgets/controls/press_surface.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr std::chrono::milliseconds kTintDuration{160};

// The card's bordered frame; its tint follows the surface's press and hover.
class CardFrame final : public QWidget {
public:
    CardFrame() : _tint(new AnimationController(kTintDuration, this, AnimationController::Bounds::unbounded))
    {
        connect(_tint, &AnimationController::valueChanged, this, [this] { update(); });
    }

    // Takes over the surface's latest state and claim. A press outranks hovering, so a card both
    // hovered and pressed heads for 0.07, a hovered one for 0.03 and an idle one for 0.
    void follow(bool pressed, bool hovered, const CommentaryCardTapClaim &claim)
    {
        _claim = claim;
        const double alpha = pressed ? 0.07 : hovered ? 0.03 : 0.0;
        _tint->animateTo(alpha, PressSurface::motion(kTintDuration), easeOutCurve());
    }

    // What the card's controls claim through: the surface's claim of the moment.
    [[nodiscard]] CommentaryCardTapClaim claim()
    {
        // Looks the claim up when it is called, not when it is handed out, so controls holding
        // this function always reach the latest one. Before the first follow, or once the frame is
        // gone, it does nothing.
        return [self = QPointer<CardFrame>(this)] {
            if (self && self->_claim)
                self->_claim();
        };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The tint is laid over the plain card colour, so at 0 the card shows that colour
        // unchanged.
        const QColor fill = compositeOver(withAlpha(AppColors::primary(), _tint->value()), plainCardColor());
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(fill);
        const double r = CommentaryVoiceCard::kRadius;
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }

private:
    AnimationController *_tint;
    CommentaryCardTapClaim _claim;
};

} // namespace

CommentaryVoiceCard::CommentaryVoiceCard(CommentaryVoice voice, CommentaryVoiceCardOptions options, QWidget *parent)
    : QWidget(parent), _voice(std::move(voice)), _options(std::move(options))
{
    auto *frame = new CardFrame;
    const CommentaryCardTapClaim claim = frame->claim();
    auto *column = paddedColumn(frame, QMargins(kPadding, kPadding, kPadding, kPadding), 0);

    // The voice must have at least one entry, since the header takes its author and portrait from
    // the first.
    const CommentaryEntry &first = _voice.entries.first();
    _header = new CommentaryVoiceHeader(
        {.authorName = first.author,
         .subtitle = _voice.period,
         .portraitPath = first.portraitPath.value_or(QString()),
         .bookId = _options.bookId,
         .onCopy = [self = QPointer<CommentaryVoiceCard>(this)] {
             if (self)
                 startDetached(copyCommentaryVoice(self.data(), self->_voice));
         },
         .openLocation = _options.openLocation},
        claim);
    column->addWidget(_header);

    auto *caption = new QHBoxLayout;
    caption->setSpacing(0);
    _category = new KitText(commentaryCategoryLabel(_voice.category).toUpper(),
                            {.font = kitFont(11, 700, 0.4), .colour = [] { return AppColors::textSecondary(); }, .wrap = false});
    // The category takes no more than its own width, which leaves the rest of the line to the
    // source label.
    _category->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    caption->addWidget(_category);
    // Line breaks become spaces because the caption is a single unwrapped line.
    const QString label = sanitizeCommentaryText(_voice.sourceLabel().value_or(QString())).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!label.trimmed().isEmpty()) {
        _sourceLabel = new KitText(QStringLiteral(" \u00B7 ") + label,
                                   {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }, .wrap = false});
        caption->addWidget(_sourceLabel, 1);
    } else {
        // Without a source label the stretch fills its place and holds the category at the left.
        caption->addStretch(1);
    }
    // A voice of a work not on the device is counted with the others: the caption says where it is read.
    if (_voice.readOnline()) {
        caption->addSpacing(8);
        caption->addWidget(new KitIcon(QStringLiteral("cloud_outlined"), 14, &AppColors::textMuted), 0, Qt::AlignVCenter);
        caption->addSpacing(4);
        _readOnline = new KitText(QStringLiteral("Read online"),
                                  {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }, .wrap = false});
        caption->addWidget(_readOnline);
    }
    column->addLayout(caption);
    column->addSpacing(8);

    _body = new CommentaryVoiceBody(_voice, _options.expanded, _options.onToggleExpanded, claim, _options.timers);
    column->addWidget(_body, 1);

    // The builder returns the same frame for every state and only updates it, so the header and
    // body inside are kept across presses and hovers.
    _surface = new PressSurface(
        [frame](bool pressed, bool hovered, const CommentaryCardTapClaim &surfaceClaim) -> QWidget * {
            frame->follow(pressed, hovered, surfaceClaim);
            return frame;
        },
        _options.onToggleExpanded, true, this);
    auto *outer = flushColumn(this);
    outer->addWidget(_surface);
    // Comes last because it needs both the surface and the body.
    setExpanded(_options.expanded);
}

void CommentaryVoiceCard::setExpanded(bool expanded)
{
    _options.expanded = expanded;
    // The surface answers taps only while the card is collapsed; once expanded, a tap on it no
    // longer runs onToggleExpanded. This method does not run that callback either, so the owner
    // can call it in response.
    _surface->setTapEnabled(!expanded);
    _body->setExpanded(expanded);
}

// The source label already carries its leading dot, while the online note is set off by an icon on
// screen and needs one added here. Category "NOTES", label "Homilies" and an online voice give
// "NOTES · Homilies · Read online"; absent parts leave no stray dot.
QString CommentaryVoiceCard::captionText() const
{
    return _category->text() + (_sourceLabel ? _sourceLabel->text() : QString())
           + (_readOnline ? QStringLiteral(" \u00B7 ") + _readOnline->text() : QString());
}

// Takes the voice by value, so the coroutine owns its copy while it is suspended, even if the card
// that started it is deleted.
QCoro::Task<> copyCommentaryVoice(QPointer<QWidget> context, CommentaryVoice voice)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a clipboard nothing is copied and no message claims otherwise.
    if (!clipboard)
        co_return;
    clipboard->setText(commentaryVoiceCopyText(voice));
    co_await showSnackBar(context, commentaryVoiceCopiedMessage(voice), std::chrono::milliseconds(2000));
}

} // namespace lectorio
