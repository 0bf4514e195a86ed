/*
 * Shows a devotional day as a numbered column of stops joined by a vertical line: the scripture
 * step, then the commentary, quote, hymn and paths card where each is available. The walk's
 * constructor subscribes to the loading values and starts them; a change schedules _rebuild, which
 * works out the wanted entries afresh and reconciles them with the stops on screen. Stops whose
 * content has not changed are moved and renumbered instead of being made again, so they keep their
 * state. A skeleton stands in while there are no stops and something is still loading.
 */
#include "features/devotional/presentation/widgets/devotional_walk.h"

#include "features/devotional/application/devotional_providers.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "services/study/bible_study_store.h"
#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/devotional_scripture_hero.h"
#include "features/devotional/presentation/widgets/devotional_steps_skeleton.h"
#include "features/devotional/presentation/widgets/devotional_walk_stops.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace lectorio {
namespace {

constexpr int kWalkRailWidth = 28;
constexpr int kWalkCircle = 26;

// The result points into the given list, so it holds only while that list lives and is not
// modified; null when there is no scripture step. With several, the first one counts.
const DevotionalStep *walkScriptureStep(const QList<DevotionalStep> &steps)
{
    for (const DevotionalStep &step : steps)
        if (step.kind == DevotionalStepKind::scripture)
            return &step;
    return nullptr;
}


} // namespace

DevotionalWalkStop::DevotionalWalkStop(int number, QString label, QWidget *child, bool done, bool isLast,
                                       QWidget *parent)
    : QWidget(parent), _number(number), _label(std::move(label)), _child(child), _done(done), _isLast(isLast)
{
    setObjectName(QStringLiteral("DevotionalWalkStop:") + _label);
    auto *row = new QHBoxLayout(this);
    // The left margin, 28 + 12 = 40, keeps the content clear of the rail. The 22 between stops
    // sits inside this widget rather than in the column's spacing, so the line, drawn down to
    // height(), crosses the gap to the next stop.
    row->setContentsMargins(kWalkRailWidth + 12, 0, 0, isLast ? 0 : 22);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addSpacing(5);
    column->addWidget(new KitText(_label.toUpper(), {.font = kitFont(11, 800, 1.2), .colour = &AppColors::textMuted,
                                                     .wrap = false}));
    column->addSpacing(8);
    column->addWidget(child);
    row->addLayout(column, 1);
}

// Lets _rebuild reuse a stop at another position. It changes the number and the last flag; label
// and done state stay as constructed, so _rebuild makes a new stop when those differ.
void DevotionalWalkStop::place(int number, bool isLast)
{
    if (number == _number && isLast == _isLast)
        return;
    _number = number;
    _isLast = isLast;
    layout()->setContentsMargins(kWalkRailWidth + 12, 0, 0, isLast ? 0 : 22);
    update();
}

void DevotionalWalkStop::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF circle(1, 2, kWalkCircle, kWalkCircle);
    // The last stop has nothing below to connect to, so it draws no line. For the others it spans
    // x 13 to 15, centred under the circle, from the circle's bottom at y = 28 to the widget's
    // lower edge.
    if (!_isLast)
        painter.fillRect(QRectF(kWalkRailWidth / 2.0 - 1, circle.bottom(), 2, height() - circle.bottom()),
                         AppColors::border());
    painter.setPen(Qt::NoPen);
    painter.setBrush(_done ? devotionalGreen() : AppColors::text());
    painter.drawEllipse(circle);
    if (_done) {
        paintIcon(painter, circle.adjusted(5.5, 5.5, -5.5, -5.5), QStringLiteral("check"), std::nullopt, Qt::white, 15);
        return;
    }
    painter.setPen(AppColors::background());
    painter.setFont(kitFont(12, 800));
    painter.drawText(circle, Qt::AlignCenter, QString::number(_number));
}

DevotionalWalk::DevotionalWalk(QList<DevotionalStep> steps, const DevotionalStreakStore &streak, QDateTime date,
                               std::function<void(const DevotionalStep &)> onOpen, Sources sources, QWidget *parent)
    : QWidget(parent), _steps(std::move(steps)), _streak(streak), _date(std::move(date)), _onOpen(std::move(onOpen)),
      _sources(std::move(sources))
{
    setObjectName(QStringLiteral("DevotionalWalk"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (DevotionalProviders *providers = _sources.providers) {
        const QString dateKey = devotionalDateKey(_date);
        // The sources share this scheduled rebuild. Each value is connected before its prime(), so
        // a change signalled while priming is not missed.
        auto later = [this] { _rebuildSoon.schedule(); };
        connect(&providers->quote(dateKey), &MemoCellSignals::changed, this, later);
        connect(&providers->dayHymn(dateKey), &MemoCellSignals::changed, this, later);
        providers->quote(dateKey).prime();
        providers->dayHymn(dateKey).prime();
        if (const auto anchor = anchorOf(_steps)) {
            connect(&providers->commentary(*anchor), &MemoCellSignals::changed, this, later);
            providers->commentary(*anchor).prime();
            // The commentary stop reads the installed commentaries: it has loaded once they have.
            if (BibleStudyStore *study = providers->sources().study; study && !study->commentariesHydrated()) {
                connect(study, &BibleStudyStore::changed, this, later);
                startDetached(study->hydrateCommentaries());
            }
        }
    }
    // Runs last because it adds its column to the layout made above. With nothing to wait for it
    // builds the stops at once; otherwise it puts up the skeleton and a later change brings the
    // stops.
    _rebuild();
}

std::optional<DevotionalAnchor> DevotionalWalk::anchorOf(const QList<DevotionalStep> &steps)
{
    const DevotionalStep *scripture = walkScriptureStep(steps);
    if (!scripture)
        return std::nullopt;
    return devotionalAnchorOf(scripture->verseLink.value_or(scripture->route));
}

QList<DevotionalWalkStop *> DevotionalWalk::stops() const
{
    QList<DevotionalWalkStop *> stops;
    if (!_column)
        return stops;
    // In the order they are laid out: a kept stop is an older child than the ones around it.
    QLayout *layout = _column->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto *stop = qobject_cast<DevotionalWalkStop *>(layout->itemAt(i)->widget()))
            stops << stop;
    return stops;
}

QStringList DevotionalWalk::labels() const
{
    QStringList labels;
    for (DevotionalWalkStop *stop : stops())
        labels << stop->label();
    return labels;
}

// Decides whether the first build must wait: for quote and hymn, and with an anchor also for the
// commentary and the study store's installed commentaries. Without providers nothing loads, so the
// answer is no.
bool DevotionalWalk::_stopsLoading() const
{
    DevotionalProviders *providers = _sources.providers;
    if (!providers)
        return false;
    const QString dateKey = devotionalDateKey(_date);
    if (providers->quote(dateKey).isLoading() || providers->dayHymn(dateKey).isLoading())
        return true;
    const std::optional<DevotionalAnchor> anchor = anchorOf(_steps);
    if (!anchor)
        return false;
    const BibleStudyStore *study = providers->sources().study;
    return providers->commentary(*anchor).isLoading() || (study && !study->commentariesHydrated());
}

void DevotionalWalk::_rebuild()
{
    if (!_column) {
        _column = new QWidget(this);
        auto *column = new QVBoxLayout(_column);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        layout()->addWidget(_column);
    }
    auto *column = static_cast<QVBoxLayout *>(_column->layout());
    // Only the first stops wait: later, a value loading again keeps its last one meanwhile.
    if (stops().isEmpty() && _stopsLoading()) {
        if (!_skeleton) {
            _skeleton = devotionalStepsSkeleton();
            column->addWidget(_skeleton);
        }
        return;
    }
    if (QWidget *skeleton = std::exchange(_skeleton, nullptr)) {
        column->removeWidget(skeleton);
        skeleton->hide();
        skeleton->deleteLater();
    }

    struct Entry {
        std::function<QWidget *()> make;
        bool done;
        QString label;
        // Made from the walk's own steps, or from the value the stop already
        // shows: such a stop stays as it is while the stops around it change.
        bool unchanged;
    };
    QList<Entry> entries;
    const DevotionalStep *scripture = walkScriptureStep(_steps);
    if (scripture) {
        // With a passageRead callback the streak alone is not enough: a step marked done whose
        // passage is reported unread still shows its number instead of the check mark.
        const bool done = _streak.isStepDone(scripture->id) && (!_sources.passageRead || _sources.passageRead(*scripture));
        const DevotionalStep step = *scripture;
        entries.append({[this, step, done]() -> QWidget * {
                            return new DevotionalScriptureHero(step, done, [this, step] {
                                if (_onOpen)
                                    _onOpen(step);
                            });
                        },
                        done, QStringLiteral("Scripture"), true});
    }
    if (DevotionalProviders *providers = _sources.providers) {
        const QString dateKey = devotionalDateKey(_date);
        const std::optional<DevotionalAnchor> anchor = anchorOf(_steps);
        if (anchor) {
            const auto &commentary = providers->commentary(*anchor).value();
            if (commentary && *commentary)
                entries.append({[this, value = **commentary, at = *anchor]() -> QWidget * {
                                    return new DevotionalCommentaryStop(value, at, _sources.scripture);
                                },
                                false, QStringLiteral("From the commentators"),
                                std::exchange(_commentaryShown, **commentary) == **commentary});
        }
        // The exchange stores the new quote and returns the one recorded before, so the flag is
        // true when both are equal: quote A followed by A keeps the stop, A followed by B makes a
        // new one. It has to run once per rebuild, since a second call would compare the new value
        // with itself.
        if (const auto &quote = providers->quote(dateKey).value(); quote && *quote)
            entries.append({[this, value = **quote]() -> QWidget * { return new DevotionalQuoteStop(value, _sources.router); },
                            false, QStringLiteral("Quote of the day"), std::exchange(_quoteShown, **quote) == **quote});
        // The hymn card plays through the app's player and offers its download by the connection.
        if (const auto &hymn = providers->dayHymn(dateKey).value(); hymn && *hymn && _sources.player && _sources.connectivity)
            entries.append({[this, value = **hymn]() -> QWidget * {
                                return new DevotionalHymnStop(value, {*_sources.player, *_sources.connectivity, _sources.router});
                            },
                            false, QStringLiteral("Hymn of the day"), std::exchange(_hymnShown, **hymn) == **hymn});
    }
    if (_sources.widgetPreferences && _sources.pathsCard)
        entries.append({[this]() -> QWidget * { return _sources.pathsCard(_sources.router, *_sources.widgetPreferences); },
                        false, QStringLiteral("Go deeper in Paths"), true});

    // The old stops are listed before they leave the layout, because stops() reads them from it.
    // They remain children of the column widget, and adding them again in entry order gives the
    // right sequence.
    QList<DevotionalWalkStop *> old = stops();
    for (DevotionalWalkStop *stop : old)
        column->removeWidget(stop);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries[i];
        const int number = int(i + 1);
        const bool last = i == entries.size() - 1;
        // The label serves as a stop's identity. A quote arriving between "Scripture" and "Go
        // deeper in Paths" leaves both of those widgets in use, and the paths card merely moves
        // from number 2 to 3.
        const auto same = std::find_if(old.begin(), old.end(), [&](DevotionalWalkStop *stop) {
            return entry.unchanged && stop->label() == entry.label && stop->isDone() == entry.done;
        });
        if (same != old.end()) {
            (*same)->place(number, last);
            column->addWidget(*same);
            // Taken out so that what remains in old after the loop is exactly what the new entries
            // do not use.
            old.erase(same);
            continue;
        }
        column->addWidget(new DevotionalWalkStop(number, entry.label, entry.make(), entry.done, last));
    }
    // Out of the layout but still children, these would go on being painted at their old place
    // until deleteLater takes effect, hence the hide.
    for (DevotionalWalkStop *stop : old) {
        stop->hide();
        stop->deleteLater();
    }
}

} // namespace lectorio
