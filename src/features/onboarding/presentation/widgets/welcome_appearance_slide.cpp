/*
 * Builds the theme-picking slide: a heading, a preview card and a scrolling grid of swatches. A
 * tap on a swatch only writes its id to the preferences store; the store's changed signal then
 * brings the id back through follow() to the preview and the grid. The grid also plays a teaser
 * that scrolls to the end and back, driven by one timer and one animation and cut short by a wheel
 * turn or mouse press. The scroll offset and the teased flag are written to the
 * WelcomeCarouselMemory passed in, so a grid built later on the same memory picks both up.
 */
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"

#include "features/onboarding/application/welcome_carousel_memory.h"
#include "features/onboarding/presentation/widgets/welcome_theme_swatch.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kThemeGridRowGap = 12;
constexpr int kThemeGridColumnGap = 10;

} // namespace

WelcomeThemeGrid::WelcomeThemeGrid(ReadingPreferencesStore &store, WelcomeCarouselMemory &memory, OneShotTimers timers,
                                   QWidget *parent)
    : QScrollArea(parent), _store(&store), _memory(memory), _content(new QWidget), _mask(new QGraphicsOpacityEffect(this)),
      _scroll(new AnimationController(std::chrono::milliseconds(2400), this, AnimationController::Bounds::unbounded)),
      _timer(timers()), _teased(memory.themeTeased)
{
    setObjectName(QStringLiteral("WelcomeThemeGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(_content);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    _content->setAutoFillBackground(false);
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        // Copied, since the tap handler runs long after the loop's palette reference has gone.
        const QString id = palette.id;
        _swatches.append(new WelcomeThemeSwatch(palette, palette.id == store.themeId(), [this, id] {
            if (_store)
                startDetached(_store->setThemeId(id));
        }, _content));
    }
    // The effect dims to 0.7 unless told otherwise; only the edge mask fades.
    _mask->setOpacity(1.0);
    // Set on the viewport and not on the content, so the faded edges stay in place while the
    // swatches scroll beneath them.
    viewport()->setGraphicsEffect(_mask);
    viewport()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    // Offsets are saved only once the old one has been restored; values from the first layout
    // would otherwise overwrite it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_restored)
            _memory.themeScrollOffset = value;
    });
    // The animation's value is a scroll offset in pixels, not a 0 to 1 progress, which is why the
    // controller is built unbounded.
    connect(_scroll, &AnimationController::valueChanged, this,
            [this](double value) { verticalScrollBar()->setValue(int(std::lround(value))); });
}

WelcomeThemeSwatch *WelcomeThemeGrid::swatch(const QString &paletteId) const
{
    for (WelcomeThemeSwatch *swatch : _swatches)
        if (swatch->palette().id == paletteId)
            return swatch;
    return nullptr;
}

void WelcomeThemeGrid::setThemeId(const QString &id)
{
    // Visits every swatch, so the former selection is cleared in the same pass; an id without a
    // swatch leaves none selected.
    for (WelcomeThemeSwatch *swatch : _swatches)
        swatch->setSelected(swatch->palette().id == id);
}

// The timer counts too: it covers the wait before the scroll down and the pause before the way
// back.
bool WelcomeThemeGrid::isTeasing() const { return _scroll->isAnimating() || _timer->isActive(); }

// Places the swatches by hand in rows of kColumns. A viewport 540 wide gives cells of (540 - 40) /
// 5 = 100 by 128.2, so the second row starts at 12 + 128.2 + 12, rounded to 152. Each position is
// computed from its index, so rounding errors don't add up along a row.
void WelcomeThemeGrid::arrange()
{
    const int w = viewport()->width();
    const double cell = (w - (kColumns - 1) * kThemeGridColumnGap) / double(kColumns);
    const double cellHeight = cell / 0.78;
    // Rounds up, so a part-filled row counts: 11 swatches give 15 / 5 = 3 rows.
    const int rows = int((_swatches.size() + kColumns - 1) / kColumns);
    for (int i = 0; i < _swatches.size(); ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        _swatches[i]->setGeometry(int(std::lround(column * (cell + kThemeGridColumnGap))),
                                  int(std::lround(12 + row * (cellHeight + kThemeGridRowGap))), int(cell), int(cellHeight));
    }
    // The extra 12% matches the fade that starts at 0.88 of the height, so the last row can be
    // scrolled clear of it. At a height of 500 the padding is 72, while the fade covers the last
    // 60.
    const int bottom = int(12 + 0.12 * viewport()->height());
    _content->resize(w, int(std::ceil(12 + rows * cellHeight + (rows - 1) * kThemeGridRowGap + bottom)));
    // A mask uses only the alpha of its stops: black keeps the swatches, transparent hides them.
    QLinearGradient fade(0, 0, 0, viewport()->height());
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(0.08, Qt::black);
    fade.setColorAt(0.88, Qt::black);
    fade.setColorAt(1, Qt::transparent);
    _mask->setOpacityMask(fade);
}

void WelcomeThemeGrid::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    arrange();
    // Done once, and after arrange(), because a scroll bar clamps a value to the range it has at
    // that moment.
    if (!_restored) {
        verticalScrollBar()->setValue(int(std::lround(_memory.themeScrollOffset)));
        _restored = true;
    }
}

void WelcomeThemeGrid::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // Covers a grid that was made active before it was shown; setActive() covers the other order.
    if (_active)
        _scheduleTeaser();
}

void WelcomeThemeGrid::setActive(bool active)
{
    const bool turnedOn = active && !_active;
    _active = active;
    if (turnedOn)
        _scheduleTeaser();
}

// Tested again at each timed step, since the grid may have been hidden or scrolled by hand during
// the wait.
bool WelcomeThemeGrid::_canTease() const { return isVisible() && !_dragged && _restored; }

void WelcomeThemeGrid::_scheduleTeaser()
{
    if (_teased || _dragged)
        return;
    // Marked when scheduled and not when finished, so a teaser that is cut short or finds nothing
    // to scroll isn't tried again.
    _teased = true;
    _memory.themeTeased = true;
    _timer->start(std::chrono::milliseconds(550), [this] { runTeaser(); });
}

void WelcomeThemeGrid::runTeaser()
{
    // With 8 pixels or less to scroll, the movement would show nothing.
    if (!_canTease() || verticalScrollBar()->maximum() <= 8)
        return;
    // Starts from the bar's present value, so a restored offset doesn't make the grid jump first.
    _scroll->setValue(verticalScrollBar()->value());
    _scroll->animateTo(verticalScrollBar()->maximum(), std::chrono::milliseconds(2400), QEasingCurve::InOutCubic);
    // Counts from the start of the descent: 2400 ms of movement, then a pause of 500 ms.
    _timer->start(std::chrono::milliseconds(2400 + 500), [this] { scrollBackUp(); });
}

void WelcomeThemeGrid::scrollBackUp()
{
    if (!_canTease())
        return;
    _scroll->animateTo(0, std::chrono::milliseconds(1900), QEasingCurve::InOutCubic);
}

// Ends the teaser for good: _dragged is never reset. Both the timer and the animation are stopped,
// as either one alone could still move the grid under the user's hand.
void WelcomeThemeGrid::onUserScroll()
{
    _dragged = true;
    _memory.themeTeased = true;
    _timer->stop();
    _scroll->stop();
}

bool WelcomeThemeGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonPress)
        onUserScroll();
    // The filter only observes; the event goes on, so the wheel still scrolls and a press still
    // lands.
    return QScrollArea::eventFilter(watched, event);
}

WelcomeAppearanceSlide::WelcomeAppearanceSlide(ReadingPreferencesStore &store, WelcomeCarouselMemory &memory,
                                               OneShotTimers timers, QWidget *parent)
    : QWidget(parent), _store(&store),
      _preview(new WelcomeThemePreviewCard(BibleThemePalette::byId(store.themeId()))),
      _grid(new WelcomeThemeGrid(store, memory, std::move(timers)))
{
    setObjectName(QStringLiteral("WelcomeAppearanceSlide"));
    auto *column = new QWidget(this);
    column->setMaximumWidth(680);
    auto *layout = paddedColumn(column, QMargins(24, 16, 24, 0), 0);
    auto *icon = new KitIcon(QStringLiteral("palette"), 36, [] { return AppColors::primary(); });
    icon->setFixedSize(36, 36);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    KitTextStyle title{.font = kitFont(24, 700), .alignment = Qt::AlignHCenter | Qt::AlignTop};
    layout->addWidget(new KitText(QStringLiteral("Make it yours"), title));
    layout->addSpacing(6);
    KitTextStyle line{.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                      .alignment = Qt::AlignHCenter | Qt::AlignTop};
    layout->addWidget(new KitText(QStringLiteral("Tap a theme — the preview updates instantly. Scroll to see more."), line));
    layout->addSpacing(16);
    layout->addWidget(_preview);
    // The stretch gives the grid the height left over by the heading and the preview.
    layout->addWidget(_grid, 1);
    auto *outer = flushRow(this);
    outer->addWidget(column);
    connect(&store, &ReadingPreferencesStore::changed, this, &WelcomeAppearanceSlide::follow);
}

void WelcomeAppearanceSlide::setActive(bool active) { _grid->setActive(active); }

void WelcomeAppearanceSlide::follow()
{
    // The store is held through a QPointer, which turns null if the store is destroyed before the
    // slide.
    if (!_store)
        return;
    _preview->setPalette(BibleThemePalette::byId(_store->themeId()));
    _grid->setThemeId(_store->themeId());
}

} // namespace lectorio
