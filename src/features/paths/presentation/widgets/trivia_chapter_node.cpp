/*
 * Stacks a tap burst, a pressable disc and, for the current chapter, a play bubble and a halo in
 * one fixed-size widget. Each of them is placed from discCentre(), which depends on _size and
 * _space alone. A tap runs from the press control to _tap(), which restarts the burst and then
 * hands the control's origin to the owner's callback. When animations are disabled the halo is
 * removed, while the bubble stays and only stops moving.
 */
#include "features/paths/presentation/widgets/trivia_chapter_node.h"

#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/trivia_node_effects.h"
#include "platform/motion_preference.h"
#include "shared/navigation/app_router_transitions.h"
#include "shared/widgets/effects/press_bounce.h"
#include "utils/animation_controller.h"

namespace lectorio {
namespace {

// The burst's box (2.2 × the disc) fixes how far the node reaches beyond its disc.
int triviaNodeReach(double size) { return int(std::ceil(size * 0.6)); }

} // namespace

// The result counts only for a done chapter: chapter 3 with best 4 of 5 reads "Chapter 3,
// finished, best 4 of 5", while an open one is just "Chapter 3".
QString TriviaChapterNode::label(int chapter, TriviaNodeState state, const TriviaChapterResult &result)
{
    QString text = QStringLiteral("Chapter %1").arg(chapter);
    if (state == TriviaNodeState::done)
        text += QStringLiteral(", finished, best %1 of %2").arg(result.best).arg(result.total);
    else if (state == TriviaNodeState::current)
        text += QStringLiteral(", next");
    return text;
}

TriviaChapterNode::TriviaChapterNode(int chapter, TriviaNodeState state, QColor tint, TriviaChapterResult result,
                                     Tap onTap, double size, double space, QWidget *parent)
    : QWidget(parent), _chapter(chapter), _state(state), _tint(std::move(tint)), _result(std::move(result)),
      _onTap(std::move(onTap)), _size(size), _space(space)
{
    // For size 44 the reach is ceil(26.4) = 27 and the side 44 + 54 = 98, which holds the burst's
    // box of ceil(96.8) = 97. The space is added to the height only.
    const int reach = triviaNodeReach(size);
    const int side = int(std::ceil(size)) + 2 * reach;
    setFixedSize(side, side + int(std::ceil(space)));
    // Reads _result because the parameter was moved from in the initialiser list; the same holds
    // for _tint below.
    setAccessibleName(label(chapter, state, _result));
    const QPointF centre = discCentre();

    _burst = new AnimationController(std::chrono::milliseconds(kBurstMs), this);
    // Made before the control, so that the disc stacks above it: later siblings are drawn on top.
    auto *burst = new TriviaTapBurst(*_burst, state == TriviaNodeState::done ? QColor::fromRgba(kPathsDoneGreen) : _tint,
                                     this);
    burst->setFixedSize(int(std::ceil(size * 2.2)), int(std::ceil(size * 2.2)));
    burst->move((centre - QPointF(burst->width(), burst->height()) / 2).toPoint());

    const QColor discTint = _tint;
    // The closures handed to the control check this pointer, so a late call does not reach a
    // destroyed node.
    QPointer<TriviaChapterNode> self(this);
    _control = new PressBounce(
            [self, chapter, state, discTint, size](bool pressed, bool hovered) -> QWidget * {
                // Every build makes a new disc, so _disc is repointed for disc() to return the
                // latest one.
                auto *disc = new TriviaChapterDisc(chapter, state, discTint, size);
                disc->setPointer(pressed, hovered);
                if (self)
                    self->_disc = disc;
                return disc;
            },
            [self] {
                if (self)
                    self->_tap();
            },
            {.pressedScale = 0.9, .hoverScale = 1.06, .alignment = {0.5, 0.5}}, this);
    // The control is larger than the disc by the margin on each side, so it is centred on the same
    // point rather than aligned to the disc's corner.
    const int discSide = int(std::ceil(size)) + 2 * TriviaChapterDisc::margin(size);
    _control->setFixedSize(discSide, discSide);
    _control->move((centre - QPointF(discSide, discSide) / 2).toPoint());
    _control->setAccessibleName(accessibleName());

    if (state == TriviaNodeState::current && space > 0) {
        _bubble = new TriviaPlayBubble(pathPanel(_tint), !MotionPreference::instance().animationsDisabled(),
                                       QStringLiteral("Play"), this);
        _bubble->setFixedSize(std::max(side, 76), int(std::ceil(space)) + 4);
        // The bubble's lower edge overlaps the top of the disc by 2 px. With size 44 and space 30
        // the disc starts at y 57, and the 34 px bubble runs from 25 to 59.
        _bubble->move((side - _bubble->width()) / 2, int(centre.y() - size / 2) - _bubble->height() + 2);
        // The bubble is the context object, so the connection and its captured pointer end with
        // it.
        connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, _bubble,
                [bubble = _bubble](bool disabled) { bubble->setMoving(!disabled); });
    }
    _syncHalo();
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            &TriviaChapterNode::_syncHalo);
}

QPointF TriviaChapterNode::discCentre() const
{
    const double reach = triviaNodeReach(_size);
    return {reach + _size / 2, _space + reach + _size / 2};
}

void TriviaChapterNode::centreDiscOn(QPointF point) { move((point - discCentre()).toPoint()); }

// Can be called repeatedly: an existing halo is kept, and deleting one clears the QPointer, so a
// later call can build it again.
void TriviaChapterNode::_syncHalo()
{
    const bool wanted = _state == TriviaNodeState::current && !MotionPreference::instance().animationsDisabled();
    if (!wanted) {
        delete _halo;
        return;
    }
    if (_halo)
        return;
    _halo = new TriviaNodeHalo(_size, _tint, this);
    _halo->move((discCentre() - QPointF(_halo->width(), _halo->height()) / 2).toPoint());
    // A child added to a parent that is already visible stays hidden until shown. Lowering it then
    // puts it beneath the burst, the disc and the bubble.
    _halo->show();
    _halo->lower();
}

void TriviaChapterNode::_tap()
{
    if (!MotionPreference::instance().animationsDisabled()) {
        // Back to the start first, so a second tap within the burst's run plays it from the
        // beginning.
        _burst->setValue(0);
        _burst->forward();
    }
    const std::optional<QRectF> origin = _control ? pushOriginRect(_control) : std::nullopt;
    if (_onTap)
        _onTap(origin);
}

} // namespace lectorio
