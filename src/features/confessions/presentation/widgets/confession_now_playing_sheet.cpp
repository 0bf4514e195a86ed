/*
 * Shows the confession track of a shared player as title, section, scrubber and transport, in a
 * modal sheet or in the desktop panel. The player's changed signal drives _sync, which rereads the
 * player, rewrites the texts, replaces the section line when its label differs and hands the
 * playing state and section index to _placeControls. Button callbacks act on the player and leave
 * the views alone. The desktop host first shows a view over an empty document and swaps in a
 * second one when the real document has loaded.
 */
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"

#include "features/listening/presentation/widgets/bible_now_playing_sheet.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "features/confessions/application/confession_reader_view.h"
#include "features/confessions/application/confession_track_ids.h"
#include "features/confessions/presentation/widgets/confession_narration_controls.h"
#include "features/confessions/presentation/widgets/confession_narration_views.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace lectorio {

std::optional<ConfessionSection> confessionNarratedSection(const ConfessionDocument &document, int queueIndex)
{
    const QList<ConfessionSection> sections = document.sections();
    if (sections.isEmpty())
        return std::nullopt;
    // With five sections, an index of -1 gives section 0 and 7 gives section 4. The empty case
    // must return first, since std::clamp is undefined when its upper bound, here -1, lies below
    // the lower one.
    return sections.at(std::clamp(queueIndex, 0, int(sections.size()) - 1));
}

ConfessionNowPlayingSheet::ConfessionNowPlayingSheet(ConfessionDocument document, HymnAudioPlaybackStore &player,
                                                     std::function<void()> close, QWidget *parent,
                                                     ConfessionNowPlayingLayout layout)
    : QWidget(parent), _document(std::move(document)), _layout(layout), _player(&player), _close(std::move(close)),
      _body(new QWidget(this)), _column(new QVBoxLayout(_body)),
      _speed(new NowPlayingCircleButton([this] { openPlayerSpeedSheet(this, _player); })),
      _title(new KitText({}, {.font = kitFont(18, 800), .maxLines = 2, .alignment = Qt::AlignHCenter | Qt::AlignTop})),
      _subtitle(new KitText({}, {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false,
                                 .alignment = Qt::AlignHCenter | Qt::AlignTop})),
      _scrubber(new ReaderRailScrubber(seekingPlayer(&player)))
{
    setObjectName(QStringLiteral("ConfessionNowPlayingSheet"));
    auto *outer = flushColumn(this);
    outer->addWidget(_body);
    _column->setSpacing(0);
    if (layout == ConfessionNowPlayingLayout::desktopPanel) {
        _title->setStyle({.font = kitFont(18, 800), .maxLines = 3, .alignment = Qt::AlignHCenter | Qt::AlignTop});
        _column->setContentsMargins(20, 0, 20, 16);
        _column->addStretch(1);
        auto *book = new KitIcon(QStringLiteral("menu_book"), 44, [] { return withAlpha(AppColors::primary(), 0.8); });
        book->setFixedSize(52, 52);
        _column->addWidget(book, 0, Qt::AlignHCenter);
        _column->addSpacing(18);
        _column->addWidget(_title);
        _column->addSpacing(6);
        _column->addWidget(_subtitle);
        // Six items precede this point (stretch, book, gap, title, gap, subtitle), so the section
        // line is later inserted at 6, right under the subtitle and before the closing stretch.
        // Adding or removing an item above moves it along.
        _sectionAt = _column->count();
        _column->addStretch(1);
        _column->addWidget(_scrubber);
        _column->addSpacing(6);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(_speed, 0, Qt::AlignVCenter);
        // The transport is inserted later at index 1, between the speed disc and this gap.
        row->addSpacing(44);
        _column->addLayout(row);
        _controlsRow = row;
    } else {
        _column->setContentsMargins(20, 10, 20, 24);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(12);
        titleRow->addWidget(_speed, 0, Qt::AlignVCenter);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(2);
        titles->addWidget(_title);
        titles->addWidget(_subtitle);
        titleRow->addLayout(titles, 1);
        titleRow->addSpacing(44);
        _column->addLayout(titleRow);
        _column->addSpacing(14);
        _column->addWidget(_scrubber);
        _column->addSpacing(8);
        // Here the transport is simply appended to the column, below the scrubber. _sectionAt
        // keeps its default of 1, which puts the section line directly under the title row at
        // index 0.
        _controlsRow = _column;
    }
    connect(&player, &HymnAudioPlaybackStore::changed, this, [this] { _sync(); });
    // Fills the views at once, as the signal connected above reports only later changes.
    _sync();
}

QString ConfessionNowPlayingSheet::titleText() const { return _title->text(); }
QString ConfessionNowPlayingSheet::subtitleText() const { return _subtitle->text(); }
QString ConfessionNowPlayingSheet::speedText() const { return _speed->text(); }

void ConfessionNowPlayingSheet::_sync()
{
    // A destroyed player counts as no track, so past the return below both _player and track are
    // taken to be set.
    const std::optional<HymnTrack> track = _player ? _player->currentTrack() : std::nullopt;
    if (closeNowPlayingSheetWhenGone(!track || track->kind != QStringLiteral("confession"), *this, *_body, _closing, _close))
        return;
    HymnAudioPlaybackStore &player = *_player;
    _speed->setText(listeningSpeedText(player.speed()));
    _title->setText(track->title);
    // A blank keeps the row's height when there is no subtitle.
    _subtitle->setText(track->author.value_or(QString()).isEmpty() ? QStringLiteral(" ") : *track->author);

    const int sectionCount = int(_document.sections().size());
    // The queue index comes from the player and need not fit this document, so it is clamped as in
    // confessionNarratedSection. Without sections it is 0, which avoids a clamp with an upper
    // bound of -1.
    const int index = sectionCount == 0 ? 0 : std::clamp(player.queueIndex(), 0, sectionCount - 1);
    const std::optional<ConfessionSection> section = confessionNarratedSection(_document, index);
    // The wording follows the id of the track being played, not a setting held by this widget: an
    // id ending in "::modern" passes true.
    const QString label =
        section ? confessionAnchorLabel(_document, *section, track->id.endsWith(QStringLiteral("::modern"))) : QString();
    // The line is rebuilt only for a different label, or when a label has no widget yet. A signal
    // that merely moves the position leaves it in place.
    if (label != _sectionLabel || (!label.isEmpty() && !_sectionLine)) {
        _sectionLabel = label;
        // Deleting the widget also takes it out of the column, so _sectionAt still names the right
        // place for its successor. On the first pass the pointer is null and the delete does
        // nothing.
        delete _sectionLine;
        _sectionLine = nullptr;
        if (!label.isEmpty()) {
            _sectionLine = new QWidget;
            auto *lineColumn = new QVBoxLayout(_sectionLine);
            lineColumn->setContentsMargins(0, _layout == ConfessionNowPlayingLayout::desktopPanel ? 22 : 12, 0, 0);
            lineColumn->addWidget(new ConfessionNowPlayingSectionLine(label));
            _column->insertWidget(_sectionAt, _sectionLine);
            showNowWithFocus(_sectionLine);
        }
    }
    _scrubber->setTimes(player.position(), player.duration());
    _placeControls(player.isPlaying(), index);
}

void ConfessionNowPlayingSheet::_placeControls(bool playing, int index)
{
    // Changed only when what the row offers changes, not on every position tick.
    if (_controlsShown == std::pair(playing, index))
        return;
    _controlsShown = std::pair(playing, index);
    const int sectionCount = int(_document.sections().size());
    // The callbacks capture this guarded pointer instead of the sheet, so a press after the player
    // is destroyed does nothing.
    QPointer<HymnAudioPlaybackStore> target = _player;
    const auto seekBy = [target](int seconds) {
        return [target, seconds] {
            if (target)
                startDetached(target->seekBy(std::chrono::seconds(seconds)));
        };
    };
    const auto goToSection = [target](int to) {
        return [target, to] {
            if (target)
                startDetached(target->seekToQueueIndex(to));
        };
    };
    // An empty function stands for no section on that side. With three sections, index 0 offers
    // only next (1), index 1 offers both, and index 2 offers only previous (1). Without sections
    // the index is 0 and the test 0 < -1 fails, so neither is offered.
    std::function<void()> previous = index >= 1 ? goToSection(index - 1) : std::function<void()>{};
    std::function<void()> next = index < sectionCount - 1 ? goToSection(index + 1) : std::function<void()>{};
    // Once the transport exists, only the playing state and the two neighbours are replaced. The
    // seek and play callbacks do not depend on the index and stay as first given.
    if (_controls) {
        _controls->setOffer(playing, std::move(previous), std::move(next));
        return;
    }
    ConfessionTransportActions actions{
        .back10 = seekBy(-10),
        .forward10 = seekBy(10),
        .playPause = [target] { if (target) startDetached(target->togglePlayPause()); },
        .previousSection = std::move(previous),
        .nextSection = std::move(next)};
    auto *controls = new ConfessionTransportControls(playing, std::move(actions));
    if (_layout == ConfessionNowPlayingLayout::desktopPanel) {
        // The cast relies on the constructor having stored a QHBoxLayout in _controlsRow for this
        // layout; in the sheet the same field holds the column.
        static_cast<QHBoxLayout *>(_controlsRow)->insertWidget(1, controls, 1);
    } else {
        _column->addWidget(controls);
    }
    _controls = controls;
}

DesktopConfessionNowPlaying::DesktopConfessionNowPlaying(QString trackId, HymnAudioPlaybackStore &player,
                                                         DocumentLoader load, QWidget *parent)
    : QWidget(parent), _player(&player)
{
    setObjectName(QStringLiteral("DesktopConfessionNowPlaying"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // An empty document gives the panel its title, scrubber and controls while the load is under
    // way. It also has to come before the load starts, so that the loaded view finds one to
    // replace.
    _show({});
    if (!load)
        load = [](QString id) { return ConfessionLibraryService::instance().loadDocument(std::move(id)); };
    startDetached(_loadDocument(QPointer<DesktopConfessionNowPlaying>(this), std::move(load),
                                confessionDocIdFromTrackId(trackId)));
}

// Static, with a guarded pointer and by-value parameters: the coroutine can outlive the panel, and
// its frame keeps the loader and the id alive across the wait.
QCoro::Task<> DesktopConfessionNowPlaying::_loadDocument(QPointer<DesktopConfessionNowPlaying> self,
                                                         DocumentLoader load, QString id)
{
    std::optional<ConfessionDocument> document;
    try {
        // The loader is called inside the try block, so an exception thrown by the call itself is
        // handled like one raised while waiting.
        QCoro::Task<ConfessionDocument> loading = load(id);
        document = co_await std::move(loading);
    } catch (const std::exception &) {
        // The title, scrubber and controls go on without sections.
    }
    // After a failed load the first view stays and _loaded remains false; if the panel was
    // destroyed meanwhile, the document is dropped.
    if (self && document) {
        self->_loaded = true;
        self->_show(*document);
    }
}

void DesktopConfessionNowPlaying::_show(ConfessionDocument document)
{
    if (!_player)
        return;
    // The close callback does nothing, as the panel is not a sheet that this view could close.
    auto *view = new ConfessionNowPlayingSheet(std::move(document), *_player, [] {}, this,
                                               ConfessionNowPlayingLayout::desktopPanel);
    // Noted before the old view is deleted, so that showNowWithFocus can be given the place for
    // the new view.
    const int focused = focusPlaceWithin(_view);
    if (_view) {
        // replaceWidget hands back the old layout item, which the caller must delete. It does not
        // delete the widget itself, hence the separate delete below.
        delete layout()->replaceWidget(_view, view);
        delete _view;
    } else {
        layout()->addWidget(view);
    }
    _view = view;
    showNowWithFocus(_view, focused);
}

QCoro::Task<> showConfessionNowPlayingSheet(QPointer<QWidget> context, ConfessionDocument document,
                                            QPointer<HymnAudioPlaybackStore> player)
{
    if (!context || !player)
        co_return;
    std::function<QWidget *(ModalSheet &)> builder = [document, player](ModalSheet &sheet) -> QWidget * {
        // The close callback may be called after the sheet has gone, so it holds a guarded pointer
        // rather than the reference.
        const QPointer<ModalSheet> owner(&sheet);
        return new ConfessionNowPlayingSheet(document, *player, [owner] {
            if (owner)
                owner->close();
        });
    };
    QCoro::Task<std::optional<QVariant>> shown = showModalBottomSheet(context, std::move(builder), {.topRadius = 24});
    // Waits until the sheet is closed; its result carries nothing this caller uses.
    const std::optional<QVariant> closed = co_await std::move(shown);
    Q_UNUSED(closed);
}

} // namespace lectorio
