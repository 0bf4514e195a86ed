/*
 * Lets the user pick a catechism or a creed from a bottom sheet and reset the progress made in it.
 * A list shows its titles first and fills in progress lines once an asynchronous load finishes.
 * Store signals and finished loads both end in rebuild, which defers replaceRows, and that calls
 * the subclass's fill to create the rows. A tapped row hands its id to the callback that closes
 * the sheet, and the sheet's result becomes the picker's result. Coroutines and row callbacks hold
 * the list through QPointer, since it can be destroyed while they wait.
 */
#include "features/paths/presentation/widgets/paths_pickers.h"

#include "features/paths/application/path_progress.h"
#include "features/paths/application/path_progress_store.h"
#include "features/review/application/review_store.h"
#include "features/settings/presentation/widgets/settings_widgets_section.h"
#include "services/audio/quiz_sfx.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The service is looked up when a list asks for the catalogue, not when the sources are resolved.
QCoro::Task<QList<ConfessionDocument>> pathsLibraryCatalogue() { co_return co_await ConfessionLibraryService::instance().loadCatalog(); }

QString pathsResetTitle(const QString &title) { return QStringLiteral("Reset ") + title + QLatin1Char('?'); }

} // namespace

// Fills the empty members and keeps the ones given, so a caller can replace a single store.
// widgetPreferences gets no default and comes back as it was passed. Resolving twice changes
// nothing, because members already set are skipped.
PathsSettingsSources resolvedPathsSources(PathsSettingsSources sources)
{
    if (!sources.progress)
        sources.progress = &pathProgressStoreProvider();
    if (!sources.paths)
        sources.paths = &PathsForSet::instance();
    if (!sources.review)
        sources.review = &ReviewStore::instance();
    if (!sources.sounds)
        sources.sounds = &QuizSfx::instance();
    if (!sources.catalogue)
        sources.catalogue = pathsLibraryCatalogue;
    if (!sources.options)
        sources.options = [] { return catechismSourceOptions(); };
    return sources;
}

// The body reads _title and _subtitle because the parameters they came from have been moved from.
// The reset button exists only when onReset is given, so resetButton() is null on other rows.
PathsPickerRow::PathsPickerRow(QString title, bool current, std::optional<QString> subtitle, std::function<void()> onTap,
                               std::function<void()> onReset, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _title(std::move(title)), _current(current), _subtitle(std::move(subtitle))
{
    setObjectName(QStringLiteral("PathsPickerRow"));
    auto *row = paddedRow(this, QMargins(20, 10, 16, 10), 8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(_title, {.font = kitFont(15), .colour = &AppColors::text}));
    if (_subtitle)
        texts->addWidget(new KitText(*_subtitle, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    row->addLayout(texts, 1);
    if (onReset) {
        _reset = new TapSurface(std::move(onReset));
        _reset->setFixedSize(40, 40);
        _reset->setToolTip(QStringLiteral("Reset ") + _title);
        _reset->setAccessibleName(QStringLiteral("Reset ") + _title);
        auto *icon = flushColumn(_reset);
        icon->addWidget(new KitIcon(QStringLiteral("restart_alt"), 20, &AppColors::textSecondary), 0, Qt::AlignCenter);
        row->addWidget(_reset);
    }
    if (_current)
        row->addWidget(new KitIcon(QStringLiteral("check"), 22, &AppColors::primary));
    // Title and progress are joined into one spoken name, such as "Title, Not started yet";
    // without a subtitle it is the title alone.
    setAccessibleName(_title + (_subtitle ? QStringLiteral(", ") + *_subtitle : QString()));
}

// No rows are built here, because fill is pure virtual at this point. Each subclass constructor
// asks for the first rebuild itself.
PathsPickerList::PathsPickerList(QString currentId, std::function<void(QString)> onPick, PathsSettingsSources sources,
                                 QWidget *parent)
    : QWidget(parent), _currentId(std::move(currentId)), _onPick(std::move(onPick)),
      _sources(resolvedPathsSources(std::move(sources)))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void PathsPickerList::replaceRows()
{
    // Focus is remembered by position, since the row objects are about to be destroyed. If no row
    // has focus the index is -1, and value() then yields null below, as it also does when the new
    // list is shorter.
    const qsizetype focused = rows().indexOf(qobject_cast<PathsPickerRow *>(QApplication::focusWidget()));
    // Deleting the container takes its rows and headers with it. On the first run it is null,
    // which delete accepts.
    delete _rows;
    _rows = new QWidget(this);
    auto *rows = flushColumn(_rows, 0);
    fill(*rows);
    layout()->addWidget(_rows);
    // A layout shows a widget added to it a turn later; a press in that turn would find no row.
    _rows->show();
    if (PathsPickerRow *row = this->rows().value(focused))
        row->setFocus(Qt::OtherFocusReason);
    updateGeometry();
}

// Gives an empty list until the first deferred rebuild has run. The container also holds group
// headers, which the type filter leaves out, so an index counts rows only.
QList<PathsPickerRow *> PathsPickerList::rows() const
{
    return _rows ? _rows->findChildren<PathsPickerRow *>(QString(), Qt::FindDirectChildrenOnly) : QList<PathsPickerRow *>();
}

QStringList PathsPickerList::groupHeaders() const
{
    QStringList names;
    if (_rows)
        for (auto *header : _rows->findChildren<OptionSheetGroupHeader *>(QString(), Qt::FindDirectChildrenOnly))
            names.append(header->name());
    return names;
}

PathsCatechismList::PathsCatechismList(QString currentId, std::function<void(QString)> onPick,
                                       PathsSettingsSources sources, QWidget *parent)
    : PathsPickerList(std::move(currentId), std::move(onPick), std::move(sources), parent)
{
    setObjectName(QStringLiteral("PathsCatechismList"));
    connect(_sources.progress, &PathProgressStore::changed, this, &PathsCatechismList::_reload);
    _reload();
}

// Runs at construction and on each progress change. The rebuild shows at once what can be read
// from the store, with the previous summaries still in place, while the load fetches new ones
// under a higher generation number.
void PathsCatechismList::_reload()
{
    rebuild();
    startDetached(_load(QPointer<PathsCatechismList>(this), ++_generation));
}

QCoro::Task<> PathsCatechismList::_load(QPointer<PathsCatechismList> self, int generation)
{
    if (!self)
        co_return;
    auto summaries = co_await pathsSetProgress(*self->_sources.progress, *self->_sources.paths, self->_sources.options());
    // The list may be gone after the wait, or a newer load may have started. If load 2 begins
    // while load 1 is waiting, load 1 finds the generation at 2 and drops its result, so older
    // numbers cannot overwrite newer ones.
    if (!self || generation != self->_generation)
        co_return;
    self->_summaries = std::move(summaries);
    self->rebuild();
}

// True as soon as one progress key starts with the set's id and a colon. The colon matters:
// without it a set "a" would also match the keys of a set "ab".
bool PathsCatechismList::_walked(const QString &sourceId) const
{
    const QString prefix = sourceId + QLatin1Char(':');
    for (const auto &[key, progress] : _sources.progress->entries())
        if (key.startsWith(prefix))
            return true;
    return false;
}

// Gives no line until summaries have loaded, or when the set is absent from them or has no paths.
// "Not started yet" depends on stored entries, not on the finished count, so a set with an entry
// but no finished path reads "0 of 12 paths finished".
std::optional<QString> PathsCatechismList::_walkedLine(const QString &sourceId) const
{
    if (!_summaries || !_summaries->contains(sourceId))
        return std::nullopt;
    const PathsSetSummary summary = _summaries->value(sourceId);
    if (summary.total <= 0)
        return std::nullopt;
    if (!_walked(sourceId))
        return QStringLiteral("Not started yet");
    return QStringLiteral("%1 of %2 paths finished · %3%")
            .arg(summary.done)
            .arg(summary.total)
            .arg(pathsPercent(summary.done, summary.total));
}

// Lists the options of kind "catechism" only, in the order they are supplied.
void PathsCatechismList::fill(QLayout &layout)
{
    QPointer<PathsCatechismList> self(this);
    for (const CatechismSourceOption &source : _sources.options()) {
        if (source.kind != QLatin1String("catechism"))
            continue;
        std::function<void()> reset;
        // The reset is offered only when there is progress to clear. The source is captured by
        // value because the loop's list is gone by the time the button is tapped.
        if (_walked(source.id))
            reset = [self, source] {
                if (self)
                    startDetached(self->_reset(source));
            };
        layout.addWidget(new PathsPickerRow(
                source.title, source.id == _currentId, _walkedLine(source.id),
                [self, id = source.id] {
                    if (self && self->_onPick)
                        self->_onPick(id);
                },
                std::move(reset)));
    }
}

// The source is taken by value so that it lives in the coroutine while the dialog is open.
QCoro::Task<> PathsCatechismList::_reset(CatechismSourceOption source)
{
    QPointer<PathsCatechismList> self(this);
    const bool confirmed = co_await confirmPathsReset(
            QPointer<QWidget>(this),
            QStringLiteral("Every path of this catechism goes back to the start — finished marks, scores and where you "
                           "were. Your other devices follow."),
            pathsResetTitle(source.title));
    if (!confirmed || !self)
        co_return;
    // No rebuild is requested here; the constructor ties reloading to the store's changed signal.
    co_await self->_sources.progress->resetSet(source.id);
}

// The catalogue is loaded once. A review change needs only a rebuild, because fill works out the
// learned counts afresh from the review store.
PathsDocumentList::PathsDocumentList(QString currentId, std::function<void(QString)> onPick,
                                     PathsSettingsSources sources, QWidget *parent)
    : PathsPickerList(std::move(currentId), std::move(onPick), std::move(sources), parent)
{
    setObjectName(QStringLiteral("PathsDocumentList"));
    connect(_sources.review, &ReviewStore::changed, this, &PathsDocumentList::rebuild);
    rebuild();
    startDetached(_load(QPointer<PathsDocumentList>(this)));
}

QCoro::Task<> PathsDocumentList::_load(QPointer<PathsDocumentList> self)
{
    if (!self)
        co_return;
    // Stays empty when loading throws, which keeps a failure apart from a catalogue that loaded
    // with no documents. After a failure the rows can still be picked but have no reset button
    // either, since both depend on _summary.
    std::optional<QList<ConfessionDocument>> catalogue;
    try {
        catalogue = co_await self->_sources.catalogue();
    } catch (...) {
        // Rows stay without subtitles.
    }
    if (!self || !catalogue)
        co_return;
    self->_catalogue = std::move(catalogue);
    self->rebuild();
}

// Computes progress for the one matching document on each call, so the result follows the review
// store's present state. It is empty before the catalogue has loaded and for an id the catalogue
// does not hold.
std::optional<PathsDocumentSummary> PathsDocumentList::_summary(const QString &sourceId) const
{
    if (!_catalogue)
        return std::nullopt;
    for (const ConfessionDocument &document : *_catalogue)
        if (document.meta.id == sourceId)
            return pathsDocumentProgress({document}, *_sources.review).value(sourceId);
    return std::nullopt;
}

// A document with 3 of 10 articles learned reads "3 of 10 articles learned" and the percentage.
// One with no articles gets no line, which also keeps a zero total away from the percentage.
std::optional<QString> PathsDocumentList::_learnedLine(const QString &sourceId) const
{
    const auto summary = _summary(sourceId);
    if (!summary || summary->total == 0)
        return std::nullopt;
    if (summary->learned == 0)
        return QStringLiteral("Not started yet");
    return QStringLiteral("%1 of %2 articles learned · %3%")
            .arg(summary->learned)
            .arg(summary->total)
            .arg(pathsPercent(summary->learned, summary->total));
}

void PathsDocumentList::fill(QLayout &layout)
{
    QPointer<PathsDocumentList> self(this);
    std::optional<QString> group;
    for (const CatechismSourceOption &source : _sources.options()) {
        if (source.kind == QLatin1String("catechism"))
            continue;
        const QString name = catechismSourceGroup(source.kind);
        // A header is added whenever the group name differs from the one before, so options of a
        // group must be adjacent: groups A, A, B, A would give the headers A, B, A. The empty
        // optional differs from any name, so the first row always gets a header.
        if (name != group) {
            layout.addWidget(new OptionSheetGroupHeader(name, !group.has_value()));
            group = name;
        }
        const auto summary = _summary(source.id);
        std::function<void()> reset;
        if (summary && summary->learned >= 1)
            reset = [self, source] {
                if (self)
                    startDetached(self->_reset(source));
            };
        layout.addWidget(new PathsPickerRow(
                source.title, source.id == _currentId, _learnedLine(source.id),
                [self, id = source.id] {
                    if (self && self->_onPick)
                        self->_onPick(id);
                },
                std::move(reset)));
    }
}

QCoro::Task<> PathsDocumentList::_reset(CatechismSourceOption source)
{
    QPointer<PathsDocumentList> self(this);
    // Read again at the tap, as the learned count may have changed since the row was built. The
    // card ids reset after the dialog are the ones gathered here.
    const auto summary = _summary(source.id);
    if (!summary || summary->learned == 0)
        co_return;
    const bool confirmed = co_await confirmPathsReset(
            QPointer<QWidget>(this),
            QStringLiteral("Every article of it goes back to unlearned. The Creeds quiz and your daily review share "
                           "these cards, so they start over on it too. Your other devices follow."),
            pathsResetTitle(source.title));
    if (!confirmed || !self)
        co_return;
    co_await self->_sources.review->resetCards(summary->cardIds);
}

QCoro::Task<bool> confirmPathsReset(QPointer<QWidget> context, QString body, QString title)
{
    QList<AlertAction> actions;
    actions.append(AlertAction{QStringLiteral("Keep"), AlertAction::Tone::plain});
    actions.append(AlertAction{QStringLiteral("Reset"), AlertAction::Tone::primary});
    const std::optional<int> chosen = co_await showAlertDialog(context, std::move(title), std::move(body), actions);
    // The answer is an index into the actions above, where "Reset" is 1, so reordering them would
    // change its meaning. A dismissal gives an empty optional, which is not equal to 1.
    co_return chosen == 1;
}

QCoro::Task<std::optional<QString>> showPathsPickerSheet(QPointer<QWidget> context, PathsListBuilder builder,
                                                         QString title)
{
    auto build = [builder = std::move(builder), title](ModalSheet &sheet) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("PathsPickerSheet"));
        auto *column = paddedColumn(body, QMargins(0, 0, 0, 8), 8);
        auto *heading = new KitText(title, {.font = kitFont(15, QFont::Bold), .colour = &AppColors::text});
        heading->setContentsMargins(20, 0, 20, 0);
        column->addWidget(heading);
        auto *scroll = new QScrollArea;
        makePlainVerticalScroll(*scroll);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QPointer<ModalSheet> guard(&sheet);
        // The builder receives this as its pick callback. Closing the sheet with the id is what
        // ends the wait below; the guard covers a call made after the sheet is gone.
        QWidget *list = builder([guard](const QString &id) {
            if (guard)
                guard->close(QVariant(id));
        });
        scroll->setWidget(list);
        // Must follow setWidget, which turns automatic background filling on for the widget it is
        // given.
        list->setAutoFillBackground(false);
        scroll->setMinimumHeight(320);
        column->addWidget(scroll, 1);
        return body;
    };
    const std::optional<QVariant> picked = co_await showModalBottomSheet(context, build, {.maxHeightFraction = 0.85});
    if (!picked)
        co_return std::nullopt;
    co_return picked->toString();
}

QCoro::Task<std::optional<QString>> showPathsCatechismPicker(QPointer<QWidget> context, QString currentId,
                                                             PathsSettingsSources sources)
{
    // Named, not a temporary: g++ 12 destroys temporaries of a co_await expression twice.
    PathsListBuilder builder = [currentId, sources](std::function<void(QString)> pick) -> QWidget * {
        // The sheet's pick callback becomes the list's onPick, so tapping a row closes the sheet
        // with that row's id. The current id only decides which row carries the check mark.
        return new PathsCatechismList(currentId, std::move(pick), sources);
    };
    QCoro::Task<std::optional<QString>> picking = showPathsPickerSheet(context, std::move(builder), QStringLiteral("Catechism"));
    co_return co_await std::move(picking);
}

QCoro::Task<std::optional<QString>> showPathsDocumentPicker(QPointer<QWidget> context, QString currentId,
                                                            PathsSettingsSources sources)
{
    // Named, not a temporary: g++ 12 destroys temporaries of a co_await expression twice.
    PathsListBuilder builder = [currentId, sources](std::function<void(QString)> pick) -> QWidget * {
        // Same wiring as the catechism picker, but with the list that leaves catechisms out and
        // groups the rest.
        return new PathsDocumentList(currentId, std::move(pick), sources);
    };
    QCoro::Task<std::optional<QString>> picking = showPathsPickerSheet(context, std::move(builder), QStringLiteral("Creed / confession"));
    co_return co_await std::move(picking);
}

} // namespace lectorio
