/*
 * Shows the Bible chapter being played as a page laid over its host widget, and steers the player
 * from a row of buttons. Changes in the player, the verse cursor, the reading preferences or the
 * size all lead to the page's _sync(), which reads the state afresh and updates the ring, the
 * spread and the controls. A new chapter key starts a detached load whose result comes back
 * through _sync(), so loading and showing share one path. The page ends itself through _close()
 * when nothing is playing, the window is too narrow or the user leaves.
 */
#include "features/listening/presentation/widgets/bible_read_aloud_page.h"

#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_now_playing.h"
#include "features/listening/application/bible_playing_chapter.h"
#include "features/listening/presentation/widgets/bible_now_playing_sheet.h"
#include "features/listening/presentation/widgets/read_aloud_spread.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/sheets/playback_speed_sheet.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <chrono>

namespace lectorio {

namespace {

// Holds the tallest button and the row's margins in ReadAloudControls: 8 + 64 + 16 = 88.
constexpr int kControlsHeight = 88;

PaintedIconButton *controlButton(const QString &icon, const QString &tip, std::function<void()> action)
{
    auto *button = new PaintedIconButton(QSize(48, 48), {.icon = icon, .iconSize = 26, .iconColour = AppColors::text()},
                                         std::move(action));
    button->setTip(tip);
    return button;
}

// The chapter's verses as the text service gives them.
ReadAloudChapterLoader textServiceLoader(BibleJsonService &text)
{
    return [&text](QString bookId, int chapter, QString translation) -> QCoro::Task<QMap<int, QString>> {
        // A lambda's captures live in the closure object, not in the coroutine frame, so the
        // reference is taken into the frame before the first suspension.
        BibleJsonService &service = text;
        QMap<int, QString> verses = co_await service.getChapterScripture(bookId, chapter, translation);
        co_return verses;
    };
}

// Takes its arguments by value so that they live in the coroutine frame across the wait. A loader
// that throws a std::exception is logged and reported as an empty map, so done still runs. The
// page may be deleted during the wait; the QPointer is then null and done, which holds a bare
// pointer to the page, is not called.
QCoro::Task<> loadVerses(QPointer<BibleReadAloudPage> page, ReadAloudChapterLoader loader, QString bookId,
                         int chapter, QString translation, std::function<void(QMap<int, QString>)> done)
{
    QMap<int, QString> verses;
    bool failed = false;
    QString reason;
    try {
        verses = co_await loader(bookId, chapter, translation);
    } catch (const std::exception &error) {
        failed = true;
        reason = QString::fromUtf8(error.what());
    }
    if (failed)
        qWarning().noquote() << "[ReadAloud] chapter" << bibleChapterKey(translation, bookId, chapter)
                             << "could not be loaded:" << reason;
    if (page)
        done(std::move(verses));
}

} // namespace

ReadAloudControls::ReadAloudControls(HymnAudioPlaybackStore &player, std::function<void()> close, QWidget *parent)
    : QWidget(parent), _player(&player)
{
    // The button actions hold a guarded pointer, so a click after the player is gone does nothing.
    QPointer<HymnAudioPlaybackStore> target = &player;
    _close = controlButton(QStringLiteral("close"), QStringLiteral("Close"), std::move(close));
    _back = controlButton(QStringLiteral("replay"), QStringLiteral("Back 15 seconds"), [target] {
        if (target)
            startDetached(target->seekBy(std::chrono::seconds(-15)));
    });
    _play = new PaintedIconButton(QSize(64, 64), {}, [target] {
        if (target)
            startDetached(target->togglePlayPause());
    });
    _ahead = controlButton(QStringLiteral("forward"), QStringLiteral("Ahead 15 seconds"), [target] {
        if (target)
            startDetached(target->seekBy(std::chrono::seconds(15)));
    });
    _speed = new PaintedIconButton(QSize(56, 48), {}, [this, target] { openPlayerSpeedSheet(this, target); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 8, 24, 16);
    for (PaintedIconButton *button : {_close, _back, _play, _ahead, _speed}) {
        // One stretch before each button and one after the last give five buttons six equal gaps.
        row->addStretch(1);
        row->addWidget(button);
    }
    row->addStretch(1);
    connect(&player, &HymnAudioPlaybackStore::changed, this, [this] { _sync(); });
    _sync();
}

void ReadAloudControls::_sync()
{
    // The player is not owned here and may be destroyed first, which leaves the QPointer null.
    if (!_player)
        return;
    const bool playing = _player->isPlaying();
    const QColor disc = AppColors::primary();
    _play->setLook({.icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                    .iconSize = 30,
                    .iconColour = accentOn(disc),
                    .fill = disc});
    _play->setTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    const QString speed = listeningSpeedText(_player->speed(), QStringLiteral("×"));
    _speed->setLook({.iconSize = 14, .iconColour = AppColors::text(), .label = speed});
    _speed->setSpokenLabel(QStringLiteral("Playback speed, ") + speed);
}

// The player must not be null, and without a loader neither must the text service. The loader is
// built from _services, not from the moved-from parameter, which relies on _services being
// declared before _loader.
BibleReadAloudPage::BibleReadAloudPage(BibleListeningServices services, QWidget *host, ReadAloudChapterLoader loader)
    : QWidget(host), _services(std::move(services)),
      _loader(loader ? std::move(loader) : textServiceLoader(*_services.text)), _progress(new LoadingRing(this, 36, 4)),
      _spread(new ReadAloudSpread(this)), _controls(new ReadAloudControls(
                                              *_services.player, [this] { _close(); }, this))
{
    setObjectName(QStringLiteral("BibleReadAloudPage"));
    _progress->setObjectName(QStringLiteral("ReadAloudProgress"));
    setFocusPolicy(Qt::StrongFocus);
    host->installEventFilter(this);
    // Must come before the first _sync(), which closes a page narrower than kMinWidth.
    setGeometry(host->rect());
    connect(_services.player, &HymnAudioPlaybackStore::changed, this, [this] { _sync(); });
    if (_services.cursor)
        connect(_services.cursor, &BibleAudioCursorController::changed, this, [this] { _sync(); });
    if (_services.reading)
        connect(_services.reading, &ReadingPreferencesStore::changed, this, [this] { _sync(); });
    _sync();
}

// Asks isHidden() because isVisible() would also be false while the page itself is not shown yet.
bool BibleReadAloudPage::showsProgress() const { return !_progress->isHidden(); }

// Only the first call schedules the removal. It waits for the event loop so that the button
// handler, key handler or _sync() that asked for it can finish on a live object.
void BibleReadAloudPage::_close()
{
    if (std::exchange(_closing, true))
        return;
    QTimer::singleShot(0, this, [this] { deleteLater(); });
}

void BibleReadAloudPage::_sync()
{
    const std::optional<BibleNowPlaying> playing = bibleNowPlaying(*_services.player);
    // The limit itself is allowed: 600 px stays open, 599 px closes. The children are hidden at
    // once because the page lives on until the event loop deletes it.
    if (!playing || width() < kMinWidth) {
        _close();
        _progress->hide();
        _spread->hide();
        _controls->hide();
        return;
    }
    const QString key = playing->key();
    if (key != _loadedKey) {
        // The key is stored before the load starts, so a _sync() that runs meanwhile sees the
        // chapter as requested and does not load it again. Dropping the old verses keeps them from
        // being shown under the new title.
        _loadedKey = key;
        _verses.reset();
        _load(key, playing->bookId, playing->chapter, playing->translation);
    }
    const std::optional<int> sounding = _services.cursor ? _services.cursor->activeVerse() : std::nullopt;
    const QString family = _services.reading ? _services.reading->fontFamily() : QString();
    // An empty map counts as not ready, like a missing one, so the spread is never handed a
    // chapter without verses.
    const bool ready = _verses && !_verses->isEmpty();
    _progress->setVisible(!ready);
    _spread->setVisible(ready);
    _controls->show();
    if (ready) {
        // The fold is asked for again on each pass, since the window or the fold state may have
        // changed since the last one.
        std::optional<ReadAloudFold> fold;
        if (const auto page = shellPageBeyondFold(ShellMetrics::of(this), _services.foldState()))
            fold = ReadAloudFold{page->gutter, page->width};
        _spread->setContent({.chapterKey = key,
                             .verses = *_verses,
                             .sounding = sounding,
                             .title = playing->title + QLatin1Char(' ') + QString::number(playing->chapter),
                             .fontFamily = family,
                             .fold = fold});
    }
    _frame();
}

void BibleReadAloudPage::_load(const QString &key, const QString &bookId, int chapter, const QString &translation)
{
    // Going from chapter A to B and back to A gives generations 1, 2 and 3. A late answer to the
    // first request matches the key again, but 1 is not 3, so it is dropped.
    const quint64 generation = ++_generation;
    const auto done = [this, generation, key](QMap<int, QString> verses) {
        if (generation != _generation || _loadedKey != key)
            return;
        _verses = std::move(verses);
        _sync();
    };
    // Nothing to ask for without a book or translation: a chapter without verses.
    if (bookId.isEmpty() || translation.isEmpty()) {
        // Delivered from the event loop, so done does not call _sync() from inside the _sync()
        // that started this load. The timer is bound to the page and dies with it.
        QTimer::singleShot(0, this, [done] { done({}); });
        return;
    }
    startDetached(loadVerses(this, _loader, bookId, chapter, translation, done));
}

void BibleReadAloudPage::_frame()
{
    // The bottom inset stays free below the controls, and the body ends where they begin. With a
    // height of 800 and a bottom inset of 20, the controls run from 692 to 780 and the body stops
    // at 692. The side insets narrow the body only.
    const ShellMetrics metrics = ShellMetrics::of(this);
    const QMarginsF insets = metrics.viewPadding;
    const QRect body = rect().adjusted(int(insets.left()), int(insets.top()), -int(insets.right()), -kControlsHeight -
                                                                                                     int(insets.bottom()));
    _spread->setGeometry(body);
    _progress->setGeometry(body);
    _controls->setGeometry(0, height() - kControlsHeight - int(insets.bottom()), width(), kControlsHeight);
}

// A new width can close the page or move the fold, so a resize needs the whole _sync() and not
// just _frame().
void BibleReadAloudPage::resizeEvent(QResizeEvent *) { _sync(); }

// The page is in no layout, so it follows its host by watching the host's resize events. The event
// is only observed and still reaches the host.
bool BibleReadAloudPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BibleReadAloudPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        _close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Fills the whole area so that the host's content does not show through around the children.
void BibleReadAloudPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppColors::background());
}

bool openBibleReadAloudIfBookPose(QWidget *context, const BibleListeningServices &services)
{
    if (!context || !services.player)
        return false;
    if (!shellPageBeyondFold(ShellMetrics::of(context), services.foldState()))
        return false;
    QWidget *host = overlayHostOf(context);
    // The host owns the page as its Qt parent, and the page deletes itself earlier when it closes,
    // so no pointer is kept here.
    auto *page = new BibleReadAloudPage(services, host);
    page->show();
    page->raise();
    // Escape and Back reach keyPressEvent() only while the page has the focus.
    page->setFocus();
    return true;
}

} // namespace lectorio
