/*
 * Draws the pill that offers a comparison of commentators, and builds the modal sheet behind it. A
 * tap runs the caller's callback if one was given; otherwise it starts
 * showCommentaryConsensusSheet as a detached coroutine with the button's own reference and voices.
 * The sheet puts a CommentaryConsensusView, which does the actual comparing, into a scroll area
 * under a title row with a close button. The wheel inside the pill is driven by its own repeating
 * animation and shares no state with the tap handling.
 */
#include "features/consensus/presentation/widgets/commentary_consensus_button.h"

#include "features/consensus/presentation/widgets/commentary_consensus_view.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The pill inside the border: the wheel and "Compare", tinted while pressed.
class ConsensusComparePill final : public QWidget {
public:
    // The pressed state is fixed at construction, so showing the other state takes a new pill,
    // which the builder handed to PressBounce creates.
    explicit ConsensusComparePill(bool pressed) : _pressed(pressed)
    {
        auto *row = paddedRow(this, QMargins(10, 5, 12, 5), 5);
        row->addWidget(new ConsensusRainbowWheel(this));
        row->addWidget(new KitText(QStringLiteral("Compare"),
                                   {.font = kitFont(12.5, 600), .colour = [] { return AppColors::primary(); }, .wrap = false},
                                   this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!_pressed)
            return;
        SmoothPainter painter(this);
        // A radius of half the height makes the ends semicircles at any height: a pill 26 high
        // gets a radius of 13.
        paintTintedBox(painter, QRectF(rect()), height() / 2.0, AppColors::primary(), 0.16f);
    }

private:
    bool _pressed;
};

// A small round close button.
class ConsensusSheetClose final : public TapSurface {
public:
    explicit ConsensusSheetClose(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setFixedSize(32, 32);
        setToolTip(QStringLiteral("Close"));
        setSemantics(this, QStringLiteral("Close"), true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The icon box leaves the same 6 on every side of the button: 6 + 20 + 6 = 32.
        paintIcon(painter, QRectF(6, 6, 20, 20), QStringLiteral("close"), std::nullopt, AppColors::textMuted(), 20);
    }
};

} // namespace

ConsensusRainbowWheel::ConsensusRainbowWheel(QWidget *parent)
    : QWidget(parent), _spin(new AnimationController(std::chrono::milliseconds(3200), this))
{
    setFixedSize(14, 14);
    // Its own layer, so that the spin leaves its surroundings alone.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The controller only changes a number; without this connection the wheel would not be
    // repainted as it turns.
    connect(_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_spin);
}

bool ConsensusRainbowWheel::isSpinning() const { return _spin->isAnimating(); }

void ConsensusRainbowWheel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box(0, 0, width(), height());
    // Two ellipses share one path, and the default odd-even fill leaves the inner one empty. In
    // the 14 wide box the outer radius is 6 and the inner one 3, so the band is 3 thick.
    QPainterPath ring;
    ring.addEllipse(box.adjusted(1, 1, -1, -1));
    ring.addEllipse(box.adjusted(4, 4, -4, -4));
    // The list begins and ends with the same colour, so the sweep shows no seam where its two ends
    // meet.
    const QList<QColor> colours{QColor(0x6366F1), QColor(0x14B8A6), QColor(0xF59E0B), QColor(0x22C55E),
                                QColor(0xA855F7), QColor(0x3B82F6), QColor(0x6366F1)};
    painter.fillPath(ring, clockwiseSweep(box.center(), colours, _spin->value()));
}

CommentaryConsensusButton::CommentaryConsensusButton(QString reference, QList<CommentaryVoice> voices,
                                                     std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent), _reference(std::move(reference)), _voices(std::move(voices))
{
    setObjectName(QStringLiteral("CommentaryConsensusButton"));
    // The default tap handler reaches the button through this pointer, so a tap delivered after
    // the button is gone does nothing.
    QPointer<CommentaryConsensusButton> self(this);
    // The caller's callback replaces the sheet entirely; it does not run in addition to it. The
    // reference and voices are passed by value, so the detached coroutine owns its copies and does
    // not read the button's members later.
    std::function<void()> tap = onPressed ? std::move(onPressed) : std::function<void()>([self] {
        if (self)
            startDetached(showCommentaryConsensusSheet(self.data(), self->_reference, self->_voices));
    });
    _bounce = new PressBounce(
        [](bool pressed, bool) -> QWidget * {
            // Each call returns a fresh border around a fresh pill. The builder's second flag is
            // unnamed because the look does not depend on it.
            return new AnimatedGradientBorder(new ConsensusComparePill(pressed),
                                              {.radius = 60,
                                               .strokeWidth = 1,
                                               .glow = 2,
                                               .outlineColor = [] {
                                                   // This lambda is called on the spot, so the outline
                                                   // is a fixed colour taken when the border is built:
                                                   // the text colour at 15 percent opacity.
                                                   QColor backing = AppColors::text();
                                                   backing.setAlphaF(0.15f);
                                                   return backing;
                                               }(),
                                               .colors = rainbowRingColors(),
                                               .duration = std::chrono::milliseconds(3600)});
        },
        std::move(tap), {.pressedScale = 0.94, .hoverScale = 1.03}, this);
    auto *row = flushRow(this);
    row->addWidget(_bounce);
    setSemantics(this, spokenLabel(), true);
    setSemantics(_bounce, spokenLabel(), true);
}

QString CommentaryConsensusButton::spokenLabel() const
{
    // The count fills the first place and the reference the second: 5 voices on John 3:16 give
    // "Compare how 5 commentators read John 3:16: ...".
    return QStringLiteral("Compare how %1 commentators read %2: senses of Scripture, agreements and disagreements")
        .arg(_voices.size())
        .arg(_reference);
}

QCoro::Task<> showCommentaryConsensusSheet(QPointer<QWidget> context, QString reference, QList<CommentaryVoice> voices)
{
    ModalSheetOptions options;
    options.draggableHeight = SheetHeightRange{0.85, 0.4, 0.95};
    // This cap equals the largest figure of the drag range above; change the two together, or one
    // will limit the other.
    options.maxHeightFraction = 0.95;
    QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(
        context,
        [reference, voices](ModalSheet &sheet) -> QWidget * {
            auto *scroll = new QScrollArea;
            scroll->setObjectName(QStringLiteral("CommentaryConsensusSheet"));
            makePlainVerticalScroll(*scroll);
            auto *content = new QWidget;
            content->setAutoFillBackground(false);
            auto *column = paddedColumn(content, QMargins(20, 4, 20, 24), 0);
            auto *title = new QHBoxLayout;
            title->setSpacing(8);
            title->addWidget(new KitIcon(QStringLiteral("donut_large"), 20, [] { return AppColors::primary(); }, content));
            auto *heading = new KitText(QStringLiteral("How the commentators read ") + reference,
                                        {.font = kitFont(16, 700)}, content);
            heading->setObjectName(QStringLiteral("ConsensusSheetTitle"));
            title->addWidget(heading, 1);
            // The close button's callback holds the sheet weakly, so it does nothing once the
            // sheet has been destroyed.
            QPointer<ModalSheet> owner(&sheet);
            title->addWidget(new ConsensusSheetClose([owner] { if (owner) owner->close(); }, content));
            column->addLayout(title);
            column->addSpacing(6);
            column->addWidget(new CommentaryConsensusView(reference, voices, {}, content));
            // The stretch takes up spare height, which keeps the content at the top when the sheet
            // is taller than it needs.
            column->addStretch(1);
            // The content is handed over only after its layout is filled, as QScrollArea expects;
            // from here on the scroll area owns it.
            scroll->setWidget(content);
            return scroll;
        },
        options);
    // Whatever value the sheet returns is dropped; callers learn only that it has finished.
    co_await std::move(showing);
}

} // namespace lectorio
