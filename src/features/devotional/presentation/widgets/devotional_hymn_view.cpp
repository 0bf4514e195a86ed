/*
 * Shows a hymn step in two passes: the constructor puts up a loading ring and starts _load(),
 * which looks up the step's hymn, tries the sample score, stores the result in _bundle and calls
 * _show() again to build the header and player. After that the body stays in place. The player
 * reports progress to _onFraction(), whose first accepted report turns on full screen and runs
 * _fold from 1 to 0, and _placeHeader() turns that value into the header's height. Loading is a
 * coroutine that may outlive the view, so it holds the view by QPointer.
 */
#include "features/devotional/presentation/widgets/devotional_hymn_view.h"

#include "services/devotional/progress/devotional_route_coords.h"
#include "features/devotional/presentation/widgets/devotional_step_states.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "platform/audio_queue_player.h"
#include "platform/motion_preference.h"
#include "services/hymns/hymn_data_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "shared/widgets/layout/discard_later.h"

#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr int kHeaderGap = 12;

// Trims the text and turns a missing or whitespace-only one into nullopt, so callers have a single
// case to test: "  C.M. " gives "C.M.", "   " gives nothing.
std::optional<QString> nonBlank(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? std::optional<QString>(text->trimmed()) : std::nullopt;
}

// The parameters are taken by value so that the coroutine's frame owns them across the co_await;
// references to the view's members would dangle if it were destroyed meanwhile.
QCoro::Task<DevotionalHymnMeta> dayHymnMeta(QString playId, std::function<QCoro::Task<HymnLibrary>()> hymns)
{
    if (playId.isEmpty())
        co_return DevotionalHymnMeta{};
    // A failed load and an unknown id end alike, in an empty meta, so the step still opens,
    // without the hymn's lyrics.
    try {
        QCoro::Task<HymnLibrary> loading = hymns ? hymns() : HymnDataService::instance().load();
        const HymnLibrary library = co_await std::move(loading);
        for (const Hymn &hymn : library.hymns)
            if (hymn.id == playId)
                co_return DevotionalHymnView::metaOf(hymn);
    } catch (...) {
    }
    co_return DevotionalHymnMeta{};
}

} // namespace

DevotionalHymnMetaHeader::DevotionalHymnMetaHeader(const QString &title, const std::optional<QString> &firstLine,
                                                   const std::optional<QString> &meta, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalHymnMetaHeader"));
    auto *column = flushColumn(this, 0);
    column->addWidget(new KitText(title, {.font = kitFont(16, 700), .maxLines = 2, .alignment = Qt::AlignHCenter}));
    // The spacing is added inside the condition, so a missing line leaves no gap behind.
    if (const std::optional<QString> line = nonBlank(firstLine)) {
        column->addSpacing(5);
        QFont italic = kitFont(12.5);
        italic.setItalic(true);
        column->addWidget(new KitText(
            QStringLiteral("“") + *line + QStringLiteral("”"),
            {.font = italic, .colour = &AppColors::textSecondary, .maxLines = 2, .alignment = Qt::AlignHCenter}));
    }
    if (const std::optional<QString> credit = nonBlank(meta)) {
        column->addSpacing(4);
        column->addWidget(new KitText(
            *credit, {.font = kitFont(11.5), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter}));
    }
}

QStringList DevotionalHymnMetaHeader::texts() const
{
    QStringList shown;
    for (const KitText *text : findChildren<KitText *>())
        shown << text->text();
    return shown;
}

DevotionalHymnView::DevotionalHymnView(QString route, HymnPreferencesStore &preferences, Sources sources,
                                       QWidget *parent)
    : QWidget(parent), _route(std::move(route)), _preferences(preferences), _sources(std::move(sources)),
      _fold(new AnimationController(std::chrono::milliseconds(kFoldMs), this))
{
    setObjectName(QStringLiteral("DevotionalHymnView"));
    // Filled in here so that _load() can call it unchecked; the other two sources may stay empty
    // and are tested where they are used.
    if (!_sources.sample)
        _sources.sample = &HymnScoreDemoScreen::_load;
    _fold->setValue(1.0);
    connect(_fold, &AnimationController::valueChanged, this, &DevotionalHymnView::_placeHeader);
    _outer = flushColumn(this);
    // _outer must exist by now, and the ring goes up before loading starts: if the load finishes
    // without suspending, _show() runs a second time inside this constructor.
    _show();
    startDetached(_load(QPointer<DevotionalHymnView>(this)));
}

DevotionalHymnView::~DevotionalHymnView() = default;

DevotionalHymnMeta DevotionalHymnView::metaOf(const Hymn &hymn)
{
    // Blank parts are skipped, so the separator appears just between two present ones: "Anon" and
    // "C.M." give "Anon · C.M.", "Anon" alone stays "Anon", and neither gives nullopt, which makes
    // the header drop the line.
    QStringList credit;
    if (const std::optional<QString> author = nonBlank(hymn.author))
        credit << *author;
    if (const std::optional<QString> meter = nonBlank(hymn.meter))
        credit << *meter;
    return {.lyrics = hymn.lyrics,
            .title = hymn.title,
            .firstLine = hymn.firstLine,
            .meta = credit.isEmpty() ? std::nullopt : std::optional<QString>(credit.join(QStringLiteral(" · ")))};
}

double DevotionalHymnView::headerShown() const
{
    return _header ? _fold->value() : 0.0;
}

QCoro::Task<> DevotionalHymnView::_load(QPointer<DevotionalHymnView> self)
{
    const QString play = devotionalRouteValue(self->_route, QStringLiteral("play")).value_or(QString());
    const DevotionalHymnMeta day = co_await dayHymnMeta(play, self->_sources.hymns);
    // The view may have been destroyed during the wait. Nothing below suspends again, so one check
    // is enough.
    if (!self)
        co_return;
    DevotionalHymnBundle bundle;
    const std::variant<HymnSampleScore, QString> sample = self->_sources.sample();
    if (const HymnSampleScore *score = std::get_if<HymnSampleScore>(&sample)) {
        bundle.svg = score->svg;
        bundle.map = score->map;
        // The header then names the sample that is being played; from the step's own hymn just the
        // lyrics are used.
        bundle.meta = {.lyrics = day.lyrics,
                       .title = HymnScoreDemoScreen::kTitle,
                       .firstLine = HymnScoreDemoScreen::kFirstLine,
                       .meta = HymnScoreDemoScreen::kCredit};
    } else {
        bundle.meta = day;
    }
    self->_bundle = std::move(bundle);
    self->_loading = false;
    self->_show();
}

void DevotionalHymnView::_show()
{
    discardWidgetLater(_body);
    // These point into the old body, so they are cleared with it; _placeHeader() and _onFraction()
    // rely on null meaning "not built".
    _header = nullptr;
    _headerArea = nullptr;
    _player = nullptr;
    if (_loading) {
        _body = centredLoadingRing();
        _outer->addWidget(_body);
        return;
    }
    _body = new QWidget;
    auto *column = flushColumn(_body, 0);
    _headerArea = new QWidget;
    auto *area = new QVBoxLayout(_headerArea);
    // The gap under the header belongs to _headerArea, so it folds away with the header instead of
    // remaining as an empty strip.
    area->setContentsMargins(0, 0, 0, kHeaderGap);
    const std::optional<QString> title = nonBlank(_bundle.meta.title);
    if (title && !_immersive) {
        _header = new DevotionalHymnMetaHeader(*title, _bundle.meta.firstLine, _bundle.meta.meta);
        area->addWidget(_header);
    } else {
        area->setContentsMargins(0, 0, 0, 0);
    }
    column->addWidget(_headerArea);
    const bool hasScore = _bundle.hasScore();
    QPointer<DevotionalHymnView> self(this);
    _player = new HymnScorePlayerNative(
        {.svg = _bundle.svg,
         .map = _bundle.map,
         .lyrics = _bundle.meta.lyrics,
         .sources = hasScore ? HymnScoreDemoScreen::sampleRecordings() : QList<QPair<QString, QUrl>>(),
         .passes = hasScore ? 3 : 1,
         .lyricsShown = true,
         .lyricsToggle = false,
         .fullscreen = _immersive,
         .autoplay = false,
         .onListened =
             [self](double fraction) {
                 if (self)
                     self->_onFraction(fraction);
             }},
        _preferences, _sources.player ? _sources.player() : nullptr);
    column->addWidget(_player, 1);
    _outer->addWidget(_body);
    _placeHeader();
}

void DevotionalHymnView::_onFraction(double fraction)
{
    // A report of 0 or a non-finite one does not count as playback having advanced, while 0.01
    // does.
    if (!_bundle.hasScore() || _advanced || !std::isfinite(fraction) || fraction <= 0)
        return;
    // Set here and not in the timer, so several reports arriving before the timer fires queue a
    // single fold.
    _advanced = true;
    QPointer<DevotionalHymnView> self(this);
    // Deferred to the event loop because this runs inside the player's own callback, which can
    // then return before the player is changed. The player is switched in place, since going
    // through _show() would replace it in the middle of playback.
    QTimer::singleShot(0, this, [self] {
        if (!self || self->_immersive)
            return;
        self->_immersive = true;
        if (self->_player)
            self->_player->setFullscreen(true);
        // Under reduced motion the header goes at once.
        if (MotionPreference::instance().animationsDisabled())
            self->_fold->setValue(0.0);
        else
            self->_fold->animateTo(0.0, std::chrono::milliseconds(kFoldMs), QEasingCurve::OutCubic);
    });
}

void DevotionalHymnView::_placeHeader()
{
    if (!_headerArea)
        return;
    // Without a header there is nothing to fold, so the area is held at zero height whatever _fold
    // says.
    if (!_header) {
        _headerArea->setMaximumHeight(0);
        return;
    }
    // The header folds from the bottom up, anchored at the top.
    const double shown = _fold->value();
    // A natural height of 60 at 0.5 gives 30. The layout's size hint is not reduced by the maximum
    // set here, so successive frames scale from the full height and do not compound.
    _headerArea->setMaximumHeight(int(std::lround(_headerArea->sizeHint().height() * shown)));
    _header->setVisible(shown > 0);
}

} // namespace lectorio
