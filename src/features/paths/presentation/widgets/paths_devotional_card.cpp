/*
 * Keeps one line of text in step with the user's place in the chosen catechism and opens that
 * place on a tap. A change in either store runs _refresh(), which loads the paths only when the
 * set has changed and then rewrites the line. The load is asynchronous, so the card shows a
 * general line until the paths arrive. The line and the tap both pick the path from the loaded
 * list and the progress store.
 */
#include "features/paths/presentation/widgets/paths_devotional_card.h"

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_for_set.h"
#include "features/paths/application/study_path.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/presentation/widgets/paths_kicker.h"
#include "features/paths/presentation/widgets/paths_settings_sheet.h"
#include "services/settings/widget_preferences_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/key_tap.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

// The stores are kept as references and must outlive the card. The router is held by a guarded
// pointer and may be null or go away earlier.
PathsDevotionalCard::PathsDevotionalCard(Router *router, WidgetPreferencesStore &preferences,
                                         PathProgressStore *progress, PathsForSet *paths, QWidget *parent)
    : QWidget(parent), _router(router), _preferences(preferences),
      _progress(progress ? *progress : pathProgressStoreProvider()), _paths(paths ? *paths : PathsForSet::instance())
{
    setObjectName(QStringLiteral("PathsDevotionalCard"));
    setCursor(Qt::PointingHandCursor);
    tapOnKeys(*this, [this] { open(); });
    auto *row = paddedRow(this, QMargins(16, 14, 12, 14), 12);
    row->addWidget(new KitIcon(QStringLiteral("route"), 24, [] { return accentOn(AppColors::surface()); }), 0,
                   Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(makePathsKicker(QStringLiteral("Go deeper in Paths"), accentOn(AppColors::surface())));
    _lineView = new KitText(QString(), {.font = kitFont(14, QFont::DemiBold), .colour = &AppColors::text, .maxLines = 2});
    column->addWidget(_lineView);
    row->addLayout(column, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 22, &AppColors::textMuted), 0, Qt::AlignVCenter);
    // The current set is worked out from both stores, so a change in either can alter it. With the
    // card as receiver, Qt drops the connections when it is destroyed.
    connect(&_progress, &PathProgressStore::changed, this, &PathsDevotionalCard::_refresh);
    connect(&_preferences, &WidgetPreferencesStore::changed, this, &PathsDevotionalCard::_refresh);
    // Must come after _lineView is created, since even the first refresh writes to it.
    _refresh();
}

void PathsDevotionalCard::_refresh()
{
    const QString setId = pathsCurrentSetId(_progress, _preferences);
    if (setId != _setId) {
        // The id is stored before the load starts, because _load() compares its result against it.
        // Clearing the old list keeps paths of the previous set from being named under the new
        // one.
        _setId = setId;
        _loaded.reset();
        startDetached(_load(QPointer<PathsDevotionalCard>(this), setId));
    }
    _updateLine();
}

// Static, with a guarded pointer, because the card may be destroyed while the load is suspended.
// Both arguments are taken by value, so the coroutine owns its copies.
QCoro::Task<> PathsDevotionalCard::_load(QPointer<PathsDevotionalCard> self, QString setId)
{
    if (!self)
        co_return;
    std::optional<QList<StudyPath>> paths;
    try {
        paths = co_await self->_paths.paths(setId);
    } catch (...) {
        // The card keeps its general line.
    }
    // If the user switches from set A to set B while A is loading, A's late result no longer
    // matches _setId and is dropped. After a failed load the result is empty, and no new attempt
    // is made until the set changes.
    if (!self || self->_setId != setId)
        co_return;
    self->_loaded = std::move(paths);
    self->_updateLine();
}

void PathsDevotionalCard::_updateLine()
{
    // Still loading, failed and empty all end here, so the code below can count on at least one
    // path.
    if (!_loaded || _loaded->isEmpty()) {
        _line = QStringLiteral("Short quizzes on the catechism, one path at a time.");
    } else {
        const int count = int(_loaded->size());
        // The active index counts from 1 and may lie outside the list: with 5 paths, 6 is clamped
        // to 5 and reads element 4. The clamp needs a count of at least 1, which the check above
        // ensures.
        const StudyPath &path = _loaded->at(std::clamp(_progress.activeIndex(_setId, count), 1, count) - 1);
        const PathProgress progress = _progress.progressFor(path.id());
        // Tested first, because the clamp still yields a path when the whole set is finished.
        if (_progress.setComplete(_setId, count))
            _line = QStringLiteral("Set complete · pick another catechism");
        else if (progress.completed || progress.question < 1)
            _line = _progress.completedToday() ? QStringLiteral("Today’s path done · next: ") + path.title
                                               : QStringLiteral("Path %1 · ").arg(path.number) + path.title;
        else if (progress.total < 1)
            _line = path.title + QStringLiteral(" · pick up where you left off");
        else
            _line = path.title + QStringLiteral(" · question %1 of %2").arg(progress.question + 1).arg(progress.total);
    }
    _lineView->setText(_line);
    setAccessibleName(QStringLiteral("Go deeper in Paths, ") + _line);
}

void PathsDevotionalCard::open()
{
    if (!_router)
        return;
    // The card speaks of the catechism: Paths opens on it, and on the path it names.
    pathsModeProvider().setMode(PathsMode::catechism);
    rememberPathsMode(PathsMode::catechism);
    // The list is opened first and the session pushed on top, so leaving the session leads back to
    // the paths. With no named path the list alone opens.
    _router->go(QStringLiteral("/paths"));
    if (const std::optional<int> number = namedPathNumber())
        _router->push(QStringLiteral("/paths/%1/%2").arg(_setId).arg(*number));
}

// Repeats the choice made in _updateLine(). The two must change together, or a tap would open a
// different path from the one the line names. It returns the path's own number, which the route
// uses, not its position in the list.
std::optional<int> PathsDevotionalCard::namedPathNumber() const
{
    if (!_loaded || _loaded->isEmpty())
        return std::nullopt;
    const int count = int(_loaded->size());
    if (_progress.setComplete(_setId, count))
        return std::nullopt;
    return _loaded->at(std::clamp(_progress.activeIndex(_setId, count), 1, count) - 1).number;
}

void PathsDevotionalCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release inside the card, so dragging off before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void PathsDevotionalCard::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, 16);
}

} // namespace lectorio
