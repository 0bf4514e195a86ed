/*
 * Stacks a stage, the drawn sheet and a cursor layer, all of one size, inside a scroll area and
 * scales them together to fit the box. A change of the fraction is resolved to the cursor's bar,
 * and the view then scrolls sideways or glides vertically if that bar's system or needle is out of
 * sight. relayout() stores the scale and viewport height that _onFraction() uses to turn map units
 * into pixels, so a layout has to come before any scrolling.
 */
#include "features/hymns/presentation/widgets/hymn_score_view.h"

#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/domain/hymn_score_playback.h"
#include "features/hymns/presentation/widgets/hymn_score_stage.h"
#include "platform/motion_preference.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

// Pixels used in two ways: kept free of the tallest system when the scale is capped, and allowed
// as overhang before the view scrolls.
constexpr double kSystemSlack = 24;
// Pixels a system (its staves and lyric lines) stands at the least, so that its notes and words read.
constexpr double kReadableSystemHeight = 160;

// An unusable map still shows its drawing: at the drawing's own size, with no cursor.
HymnScoreMap drawableMap(HymnScoreMap map, QSizeF drawing)
{
    if (map.isUsable())
        return map;
    // With no systems the tallest height in _fitScale() stays 0, so the width alone decides the
    // scale.
    map.systems.clear();
    map.cursor.clear();
    map.w = drawing.width();
    map.h = drawing.height();
    return map;
}

} // namespace

HymnScoreView::HymnScoreView(QString svg, HymnScoreMap map, HymnScoreFraction *fraction, HymnScoreViewLook look,
                             HymnPreferencesStore *preferences, QWidget *parent)
    : QWidget(parent), _fraction(fraction), _look(std::move(look)), _preferences(preferences),
      _scroll(new QScrollArea(this)), _content(new QWidget),
      _follow(new AnimationController(240ms, this, AnimationController::Bounds::unbounded))
{
    // The sheet is built first because its drawing size stands in for the map's when the map is
    // unusable.
    _sheet = new HymnScoreSheetLayer(svg, _look.ink, _content);
    _map = std::make_shared<const HymnScoreMap>(drawableMap(std::move(map), _sheet->drawingSize()));
    _stage = new HymnScoreStage(_map, fraction, _scale, _look.accent, _content);
    // Built after the sheet, the stage would cover it; lowering it gives the order stage, sheet,
    // cursor from back to front.
    _stage->lower();
    _cursor = new HymnScoreCursorLayer(_map, fraction,
                                       {.verse = _look.verse,
                                        .accent = _look.accent,
                                        .lyricsShown = _look.lyricsShown,
                                        .background = _look.background},
                                       _content);
    _cursor->raise();

    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(false);
    _scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The fit scale comes from the whole box: a vertical bar would narrow it.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _scroll->setWidget(_content);
    _content->setAutoFillBackground(false);

    // The controller runs on scroll offsets in pixels, which is why it is unbounded.
    connect(_follow, &AnimationController::valueChanged, this,
            [this](double offset) { _scroll->verticalScrollBar()->setValue(int(std::lround(offset))); });
    if (_fraction)
        connect(_fraction, &HymnScoreFraction::changed, this, &HymnScoreView::_onFraction);
    if (_preferences)
        connect(_preferences, &HymnPreferencesStore::changed, this, &HymnScoreView::relayout);
}

void HymnScoreView::setFraction(HymnScoreFraction *fraction)
{
    followFraction(_fraction, fraction, this, &HymnScoreView::_onFraction);
    _stage->setFraction(fraction);
    _cursor->setFraction(fraction);
    // The new fraction may already stand elsewhere, so the view catches up now and doesn't wait
    // for its next change.
    _onFraction();
}

void HymnScoreView::setVerse(int verse)
{
    // Kept because setLyricsShown() hands the cursor a whole look and has to pass the present
    // verse along.
    _look.verse = verse;
    _cursor->setLook(
        {.verse = verse, .accent = _look.accent, .lyricsShown = _look.lyricsShown, .background = _look.background});
}

void HymnScoreView::setLyricsShown(bool shown)
{
    _look.lyricsShown = shown;
    _cursor->setLook(
        {.verse = _look.verse, .accent = _look.accent, .lyricsShown = shown, .background = _look.background});
}

double HymnScoreView::zoom() const
{
    return _preferences ? _preferences->scoreZoom() : 1.0;
}

bool HymnScoreView::isFollowing() const
{
    return _follow->isAnimating();
}

// Starts from the width, raises the scale until the tallest system is readable, then caps it so
// that system fits the height. The cap comes last and wins. For a map 1000 wide with a tallest
// system of 100 in an 800 x 600 box: 800 / 1000 = 0.8, raised to 160 / 100 = 1.6, and the cap (600
// - 24) / 100 = 5.76 changes nothing. At a height of 124 the cap is 1.0 and holds.
double HymnScoreView::_fitScale(QSizeF box) const
{
    if (_map->w <= 0)
        return 1.0;
    double s = box.width() / _map->w;
    double tallest = 0;
    for (const ScoreSystem &system : _map->systems)
        tallest = std::max(tallest, system.h);
    // A box narrower than the page at that size scrolls sideways instead.
    if (tallest > 0)
        s = std::max(s, kReadableSystemHeight / tallest);
    const double room = box.height() - kSystemSlack;
    if (tallest > 0 && std::isfinite(room) && room > 0)
        s = std::min(s, room / tallest);
    return s;
}

void HymnScoreView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void HymnScoreView::paintEvent(QPaintEvent *)
{
    // The scroll area is transparent, so this fill is what shows behind the score.
    QPainter(this).fillRect(rect(), _look.background);
}

void HymnScoreView::relayout()
{
    _scroll->setGeometry(rect());
    // The zoom multiplies the fitted scale afterwards, so a zoomed score may pass the limits set
    // there.
    const double scale = _fitScale(size()) * zoom();
    const QSize content(int(std::ceil(_map->w * scale)), int(std::ceil(_map->h * scale)));
    const bool wider = content.width() > width() + 0.5;
    _scroll->setHorizontalScrollBarPolicy(wider ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    _content->resize(content);
    for (QWidget *layer :
         {static_cast<QWidget *>(_stage), static_cast<QWidget *>(_sheet), static_cast<QWidget *>(_cursor)})
        layer->setGeometry(QRect(QPoint(0, 0), content));
    _stage->setScale(scale);
    _cursor->setScale(scale);
    // Queued so that it runs once control is back in the event loop, when the new scale and height
    // below are stored.
    if (scale != _scale || height() != _viewportHeight)
        QTimer::singleShot(0, this, &HymnScoreView::_onFraction);
    _scale = scale;
    _viewportHeight = height();
}

void HymnScoreView::_keepNeedleInSideView(const CursorBar &bar)
{
    QScrollBar *sideways = _scroll->horizontalScrollBar();
    if (sideways->maximum() <= 0)
        return;
    // The bar is in map units and the scroll bar in pixels. With a viewport of 600, an offset of 0
    // and a needle at 900, the offset becomes 900 - 200 = 700, or the maximum if that is less.
    const double needle = bar.needleX * _scale;
    const double viewport = _scroll->viewport()->width();
    const double offset = sideways->value();
    if (needle >= offset && needle <= offset + viewport)
        return;
    // The needle a third of the way in, so that the notes ahead of it show.
    sideways->setValue(int(std::lround(std::clamp(needle - viewport / 3, 0.0, double(sideways->maximum())))));
}

void HymnScoreView::_onFraction()
{
    // A change during a glide is passed over, so the glide isn't restarted on each one; the next
    // change after it checks again.
    if (_follow->isAnimating() || !isVisible())
        return;
    const auto bar = HymnScorePlayback::resolve(*_map, _fraction ? _fraction->value() : 0.0);
    if (!bar)
        return;
    _keepNeedleInSideView(*bar);
    QScrollBar *scroll = _scroll->verticalScrollBar();
    const double top = bar->systemTop * _scale;
    const double bottom = (bar->systemTop + bar->systemHeight) * _scale;
    const double offset = scroll->value();
    const double viewport = _viewportHeight;
    if (top >= offset - kSystemSlack && bottom <= offset + viewport + kSystemSlack)
        return;
    // Normally 16% of the viewport stays above the system, but no more than half the free space.
    // In a viewport of 600, a system of 200 gets min(96, 200) = 96 and one of 500 gets min(96, 50)
    // = 50, which centres it. One taller than the viewport gets 0 and shows from its top.
    const double margin = std::min(0.16 * viewport, std::max(0.0, (viewport - (bottom - top)) / 2));
    const double target = std::clamp(top - margin, 0.0, double(scroll->maximum()));
    // Further than one viewport away, as after a seek, the view jumps without a glide.
    if (std::abs(target - offset) > viewport) {
        scroll->setValue(int(std::lround(target)));
        return;
    }
    // The glide starts from where the bar stands now, which may have been moved by hand since the
    // last one.
    _follow->setValue(offset);
    _follow->animateTo(target, motionDuration(240ms), easeOutCurve());
}

} // namespace lectorio
