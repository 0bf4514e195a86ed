/*
 * Builds the library home page: header, intro and a switch between the installed items and the
 * browse sections, all in one scroll area. _view holds the chosen side and rebuildView() replaces
 * the widget in _viewHost to match, so the two must change together. Signals from the storage
 * services and the translation store refresh the installed view in place where possible. Removals
 * run as detached coroutines, with their keys kept in _removing so that a view built meanwhile
 * still shows them as busy.
 */
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/application/library_restore_store.h"

#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/downloads/bible_download_store.h"
#include "features/library/presentation/widgets/asset_pack_removal.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "features/library/presentation/widgets/history/library_home_intro.h"
#include "features/library/presentation/widgets/library_browse_sections.h"
#include "features/library/presentation/widgets/library_installed_view.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "utils/async.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kLibrarySwitchMaxWidth = 440;

// The removal of one item of the installed view, by its kind.
QCoro::Task<> removeInstalledItem(LibraryScreenInputs inputs, QPointer<QWidget> context, LibraryItemKey key)
{
    // Translations and Bible audio go through stores that may be absent from the inputs, in which
    // case nothing happens. The other storages are shared instances and need no such test.
    switch (key.kind) {
    case LibraryItemKind::translation:
        if (inputs.translations)
            co_await inputs.translations->removeDownload(key.id);
        break;
    case LibraryItemKind::bibleAudio:
        if (inputs.bibleAudio)
            co_await inputs.bibleAudio->removeTranslation(key.id);
        break;
    case LibraryItemKind::commentary:
        co_await CommentaryStorageService::instance().uninstall(key.id);
        // Has to follow the uninstall, so that the study store reads the storage after the
        // commentary has gone.
        if (inputs.study)
            co_await inputs.study->reloadCommentariesFromStorage();
        break;
    case LibraryItemKind::confession: co_await ConfessionStorageService::instance().uninstall(key.id); break;
    case LibraryItemKind::letterCollection: co_await LetterStorageService::instance().uninstall(key.id); break;
    case LibraryItemKind::hymnal: co_await HymnStorageService::instance().uninstall(key.id); break;
    case LibraryItemKind::lexiconPack:
        // A key that matches no known pack is ignored. The page is passed as context for the
        // feedback, through a QPointer because it may be closed meanwhile.
        if (const std::optional<AssetPack> pack = packById(key.id)) {
            QCoro::Task<bool> removal = removeAssetPackWithFeedback(context, inputs.assetPacks, *pack);
            co_await std::move(removal);
        }
        break;
    }
}

} // namespace

// The catalogs are read from _inputs because the parameter has already been moved from at that
// point. Intro, switch row and view host are laid out in screen order, and the view itself is
// filled in last.
LibraryScreen::LibraryScreen(LibraryScreenInputs inputs, Router &router, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _router(&router), _catalogs(_inputs.catalogs)
{
    setObjectName(QStringLiteral("LibraryScreen"));
    QVBoxLayout *column = nullptr;
    _scroll = libraryScrollPage(column);
    _scroll->setObjectName(QStringLiteral("LibraryScroll"));
    auto *tour = new FeatureTourButton(FeatureTour::library, true, &router);
    column->addWidget(new PageHeader(QStringLiteral("Library"), 28, router, nullptr, tour));
    column->addSpacing(8);
    _intro = new LibraryHomeIntro(
        {.translations = _inputs.translations, .restore = _inputs.restore, .assetPacks = _inputs.assetPacks}, &router);
    column->addWidget(_intro);
    column->addSpacing(24);
    // Created without a parent widget, since addLayout() below places it in the column. The
    // stretch goes in first and buildSwitch() later inserts the switch in front of it.
    _switchRow = flushRow(nullptr);
    _switchRow->addStretch(0);
    column->addLayout(_switchRow);
    buildSwitch();
    column->addSpacing(18);
    _viewHost = flushColumn(nullptr);
    column->addLayout(_viewHost);
    column->addStretch(1);

    auto *layout = flushColumn(this);
    layout->addWidget(_scroll);

    // A change in any of these storages can alter both the installed list and what can be
    // restored, so they share one slot. The translation store has its own slot because it also
    // signals progress.
    connect(&CommentaryStorageService::instance(), &CommentaryStorageService::changed, this, &LibraryScreen::onStorageChanged);
    connect(&ConfessionStorageService::instance(), &ConfessionStorageService::changed, this, &LibraryScreen::onStorageChanged);
    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this, &LibraryScreen::onStorageChanged);
    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this, &LibraryScreen::onStorageChanged);
    connect(&BibleAudioStorageService::instance(), &BibleAudioStorageService::changed, this, &LibraryScreen::onStorageChanged);
    if (_inputs.translations)
        connect(_inputs.translations, &BibleDownloadStore::changed, this, &LibraryScreen::followTranslations);
    QPointer<LibraryScreen> self(this);
    // Loading is put off until after construction, and the page is checked again since it may be
    // gone by then. The restore store is refreshed here once; later refreshes come from storage
    // changes.
    deferCall(this, [self] {
        if (!self)
            return;
        if (self->_inputs.assetPacks)
            startDetached(self->_inputs.assetPacks->ensureLoaded());
        self->refreshRestorable();
    });
    // Needs _scroll and _viewHost in place. It runs before the constructor returns, so a view is
    // present when the deferred work or a signal arrives.
    rebuildView();
}

bool LibraryScreen::desktop() const { return useDesktopShell(ShellMetrics::of(this)); }

// Choosing the current view does nothing, which also ends the round trip should setSelected()
// report the selection back. _view is set before rebuildView(), which reads it to decide what to
// build.
void LibraryScreen::setView(View view)
{
    if (_view == view)
        return;
    _view = view;
    // The switch stays, so a second tap lands on the tab it was aimed at.
    _switch->setSelected(int(_view));
    rebuildView();
}

void LibraryScreen::buildSwitch()
{
    QPointer<LibraryScreen> self(this);
    // The tabs carry the enum as an int, and the callback casts it back to View.
    _switch = new SegmentedTabs(
        {{.value = int(View::installed), .label = QStringLiteral("Installed"), .icon = QStringLiteral("download_done")},
         {.value = int(View::browse), .label = QStringLiteral("Browse"), .icon = QStringLiteral("explore")}},
        int(_view), [self](const QVariant &value) {
            if (self)
                self->setView(View(value.toInt()));
        });
    _switch->setMaximumWidth(kLibrarySwitchMaxWidth);
    // The switch takes the row's width up to its maximum and the stretch behind it gets the rest.
    // A 700-pixel row gives 440 to the switch and 260 to the stretch, while a 380-pixel row goes
    // to the switch entirely.
    _switchRow->insertWidget(0, _switch, 1);
}

// Gives null while the browse sections are shown. Callers in this class test _view first and then
// use the result without a check, relying on _view and _shownView being in step.
LibraryInstalledView *LibraryScreen::installedView() const { return qobject_cast<LibraryInstalledView *>(_shownView); }

LibraryBrowseSections *LibraryScreen::browseView() const { return qobject_cast<LibraryBrowseSections *>(_shownView); }

// Used for a change of view, a change of layout and lexicon busy marks. It notes the layout it
// built for, which resizeEvent() compares with, and renews the page margins because they depend on
// the same shell metrics.
void LibraryScreen::rebuildView()
{
    discardWidgetLater(_shownView);
    _builtDesktop = desktop();
    const QMarginsF padding = shellContentPadding(ShellMetrics::of(this), 32, 20, 8, 20);
    _scroll->widget()->layout()->setContentsMargins(padding.toMargins());
    if (_view == View::installed) {
        // Remembers the translation rows this view starts from, so followTranslations() can tell a
        // real change from a progress tick.
        _shownTranslations =
            _inputs.translations ? installedTranslationRows(*_inputs.translations) : QList<LibraryInstalledRowData>{};
        QPointer<LibraryScreen> self(this);
        // The current _removing set goes in with the view, so a rebuild during a removal keeps its
        // row marked as busy.
        _shownView = new LibraryInstalledView({.translations = _inputs.translations,
                                               .assetPacks = _inputs.assetPacks,
                                               .router = _router,
                                               .desktop = _builtDesktop,
                                               .removing = _removing,
                                               .onRemove = [self](const LibraryItemKey &key) {
                                                   if (self)
                                                       self->removeItem(key);
                                               }});
    } else {
        _shownView = new LibraryBrowseSections(_catalogs, _inputs.assetPacks, _router, _builtDesktop);
    }
    _viewHost->addWidget(_shownView);
}

// Changes that arrive while Browse is shown can be skipped, because rebuildView() takes a fresh
// list when the installed view returns.
void LibraryScreen::followTranslations()
{
    // Progress ticks change nothing here; only the downloaded set does.
    if (_view != View::installed || !_inputs.translations)
        return;
    const QList<LibraryInstalledRowData> installed = installedTranslationRows(*_inputs.translations);
    if (installed == _shownTranslations)
        return;
    _shownTranslations = installed;
    installedView()->refresh(_removing);
}

// The restorable items are refreshed in either view, since the intro above the switch is given the
// restore store and stays visible. The list below needs it only when it is shown.
void LibraryScreen::onStorageChanged()
{
    refreshRestorable();
    if (_view == View::installed)
        installedView()->refresh(_removing);
}

void LibraryScreen::refreshRestorable()
{
    if (_inputs.restore)
        startDetached(_inputs.restore->refresh());
}

void LibraryScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (desktop() != _builtDesktop)
        rebuildView();
}

// Called after a key enters _removing and again after it leaves, so the set must be updated first;
// both branches draw from it.
void LibraryScreen::showRemoving(const LibraryItemKey &key)
{
    if (_view != View::installed)
        return;
    // The lexicon section reads its busy marks when it is built.
    if (key.kind == LibraryItemKind::lexiconPack)
        rebuildView();
    else
        installedView()->refresh(_removing);
}

// Ignores a second request for an item whose removal is still running, while other items can be
// removed alongside. The coroutine runs up to its first suspension before this returns, so the key
// is already in the set when the next tap arrives.
void LibraryScreen::removeItem(const LibraryItemKey &key)
{
    if (_removing.contains(key))
        return;
    startDetached(runRemoval(this, key));
}

// Takes the key by value, because showRemoving() may replace the view that the caller's reference
// came from.
QCoro::Task<> LibraryScreen::runRemoval(QPointer<LibraryScreen> self, LibraryItemKey key)
{
    self->_removing.insert(key);
    self->showRemoving(key);
    // Copied so that the removal does not reach through the page for its stores; it can go on
    // after the page is closed.
    const LibraryScreenInputs inputs = self->_inputs;
    // A failure is caught and logged here so that control still reaches the lines below; otherwise
    // the key would stay in the set and removeItem() would refuse every later attempt.
    try {
        QCoro::Task<> removal = removeInstalledItem(inputs, self.get(), key);
        co_await std::move(removal);
    } catch (...) {
        // The row stays in its list; its busy mark clears below.
        qWarning().noquote() << QStringLiteral("[library] removal of ") + key.id + QStringLiteral(" failed: ")
                                    + describeException(std::current_exception());
    }
    // The page may have closed during the wait, taking its set and view with it, so there is no
    // mark left to clear.
    if (!self)
        co_return;
    self->_removing.remove(key);
    self->showRemoving(key);
}

} // namespace lectorio
