/*
 * Shows what can be read of a hymn while its audio is unavailable. The constructor lays out the
 * note and a loading ring, then starts two independent tasks: one may change the note to the
 * offline wording, the other loads the score and replaces the ring with the sheet or the
 * nothing-saved text. They can finish in either order because they touch different widgets. Both
 * hold a guarded pointer to the screen and check it after waiting, since the page may be closed
 * first.
 */
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"

#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_sheet.h"
#include "services/bible/translation_ids.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace lectorio {

namespace {

const QString kReaderOnlineNote =
    QStringLiteral("This hymn's audio is not available right now. Its sheet music and words are below.");
const QString kReaderOfflineNote = QStringLiteral(
    "You are offline and this hymn's audio is not downloaded. Its sheet music and words are on this device.");
const QString kReaderNothingSaved = QStringLiteral(
    "Nothing is saved on this device for this hymn yet. Open it once while online, or install its hymnal, to keep "
    "its sheet music and words here.");

// The bordered box of the no-audio note.
class ReaderNoteBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the line inside
        // the widget. In a box 100 wide the path runs from 0.5 to 99.5 and the stroke fills 0 to 1
        // and 99 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

// A missing or blank title becomes "Hymn"; any other is trimmed, so the header has text to show in
// each case.
HymnSheetReaderScreen::HymnSheetReaderScreen(QString hymnId, std::optional<QString> title, Router &router,
                                             HymnPreferencesStore &preferences, Sources sources, QWidget *parent)
    : QWidget(parent), _title(title && !title->trimmed().isEmpty() ? title->trimmed() : QStringLiteral("Hymn")),
      _preferences(&preferences),
      _note(new KitText(kReaderOnlineNote, {.font = kitFont(13), .colour = &AppColors::textSecondary})),
      _noteIcon(new KitIcon(QStringLiteral("music_off"), 20, &AppColors::textSecondary)), _area(new QWidget),
      _fraction(new HymnScoreFraction(0.0, this))
{
    setObjectName(QStringLiteral("HymnSheetReaderScreen"));
    // Each source is filled in separately, so a caller can replace one and keep the default for
    // the other.
    if (!sources.loadScore)
        sources.loadScore = [](QString id) { return HymnScores::loadHymnScore(std::move(id)); };
    if (!sources.isOffline)
        sources.isOffline = []() -> QCoro::Task<bool> {
            QCoro::Task<NetworkType> asking = ConnectivityService::instance().currentType();
            const NetworkType type = co_await std::move(asking);
            co_return type == NetworkType::offline;
        };

    auto *column = flushColumn(this, 0);
    column->addWidget(new PageHeader(_title, 28, router));

    auto *note = new ReaderNoteBox;
    note->setObjectName(QStringLiteral("HymnReaderNoAudioNote"));
    auto *noteRow = paddedRow(note, QMargins(14, 10, 14, 10), 10);
    _noteIcon->setFixedSize(22, 22);
    noteRow->addWidget(_noteIcon, 0, Qt::AlignTop);
    noteRow->addWidget(_note, 1);
    auto *noteMargins = new QVBoxLayout;
    noteMargins->setContentsMargins(16, 4, 16, 10);
    noteMargins->addWidget(note);
    column->addLayout(noteMargins);

    auto *areaColumn = new QVBoxLayout(_area);
    areaColumn->setContentsMargins(12, 0, 12, 12);
    areaColumn->addWidget(new LoadingRing(), 0, Qt::AlignCenter);
    column->addWidget(_area, 1);

    const QPointer<HymnSheetReaderScreen> self(this);
    // Each task gets its own copy of the sources, which are a local of this constructor and gone
    // once it returns.
    startDetached(_loadOffline(self, sources));
    startDetached(_loadScore(self, sources, hymnId));
}

QString HymnSheetReaderScreen::noteText() const { return _note->text(); }

void HymnSheetReaderScreen::showAudioMissing(RecordingBlock why)
{
    const QString below = QStringLiteral(" Its sheet music and words are below.");
    // A new RecordingBlock value needs its own case here; without one the note keeps the text it
    // had.
    switch (why) {
    case RecordingBlock::noAccountServer:
        _note->setText(QStringLiteral("This copy has no account server to play this hymn's audio from.") + below);
        return;
    case RecordingBlock::noServer:
        _note->setText(QStringLiteral("The server can't be reached for this hymn's audio.") + below);
        return;
    case RecordingBlock::refusedByProxy:
        _note->setText(QStringLiteral("The network's proxy refused the request for this hymn's audio.") + below);
        return;
    case RecordingBlock::notOnServer:
        _note->setText(QStringLiteral("The server has no recording of this hymn yet.") + below);
        return;
    case RecordingBlock::noAudioDevice:
        _note->setText(QStringLiteral("There is no audio device to play this hymn on.") + below);
        return;
    // These two use the note's starting text, which already mentions the sheet music and words, so
    // the shared ending is not added.
    case RecordingBlock::notDownloaded:
    case RecordingBlock::unreadable:
        _note->setText(kReaderOnlineNote);
        return;
    }
}
QString HymnSheetReaderScreen::emptyText() const { return _empty ? _empty->text() : QString(); }

// Static, with parameters taken by value: they are kept in the coroutine's frame and stay valid
// across the wait even if the screen is destroyed, which a member's this pointer would not.
QCoro::Task<> HymnSheetReaderScreen::_loadOffline(QPointer<HymnSheetReaderScreen> self, Sources sources)
{
    bool offline = false;
    try {
        QCoro::Task<bool> asking = sources.isOffline();
        offline = co_await std::move(asking);
    } catch (const std::exception &) {
        // A failing check keeps the online wording.
    }
    // The screen has to be tested after the wait and before any member is touched. When online,
    // the note is left as it stands.
    if (!self || !offline)
        co_return;
    self->_note->setText(kReaderOfflineNote);
    self->_noteIcon->setName(QStringLiteral("cloud_off"));
}

QCoro::Task<> HymnSheetReaderScreen::_loadScore(QPointer<HymnSheetReaderScreen> self, Sources sources, QString hymnId)
{
    // Starts out empty and stays so for a refused id, so _showScore() still runs and the loading
    // ring does not turn forever.
    HymnScore score;
    // The id came decoded from the route; one that could reach outside its folder loads nothing.
    if (isSafePathId(hymnId)) {
        try {
            QCoro::Task<HymnScore> loading = sources.loadScore(hymnId);
            score = co_await std::move(loading);
        } catch (const std::exception &) {
            // A failed load is treated like a hymn with nothing saved, and the user sees the same
            // text.
            score = {};
        }
    }
    if (self)
        self->_showScore(score);
}

void HymnSheetReaderScreen::_showScore(const HymnScore &score)
{
    // Set before the outcome is known: it means that loading has ended, not that a score was
    // found.
    _scoreLoaded = true;
    // The cast relies on the constructor having given _area a QVBoxLayout; another kind of layout
    // there must be changed here too.
    auto *column = static_cast<QVBoxLayout *>(_area->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The sheet takes the preferences by reference, so if the store has gone the text is shown
    // even for a readable score.
    if (!hymnHasSomethingToRead(score) || !_preferences) {
        _empty = new KitText(kReaderNothingSaved, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                                   .alignment = Qt::AlignHCenter | Qt::AlignTop});
        // Equal stretches above and below centre the text vertically in the area.
        column->addStretch(1);
        column->addWidget(_empty);
        column->addStretch(1);
        return;
    }
    // The cursor starts at 0.0 and nothing in this class moves it, which keeps the sheet still.
    // The verse count comes from the map, so a map of four verses gives 4, and a score without a
    // map counts as one verse.
    _sheet = new HymnNowPlayingSheet(*_preferences,
                                     {.svg = score.svg,
                                      .map = score.map,
                                      .lyrics = score.lyrics,
                                      .cursor = _fraction,
                                      .verse = 1,
                                      .verseCount = score.map ? score.map->verseCount() : 1});
    column->addWidget(_sheet, 1);
}

} // namespace lectorio
