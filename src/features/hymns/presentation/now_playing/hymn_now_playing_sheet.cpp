/*
 * Chooses which views the hymn's data allows, picks one and builds it under a header. setInputs
 * decides between two routes: a change of content or shape goes through _rebuild, which replaces
 * header and body, while a mere change of verse is passed to the existing widgets. A pick from the
 * view switch goes through _select, which also rebuilds. _shownView records the view last built,
 * so that a change of preferences rebuilds only when it leads to another view.
 */
#include "features/hymns/presentation/now_playing/hymn_now_playing_sheet.h"

#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_view.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {

namespace {

constexpr double kSheetRadius = 14;

bool sheetHasRoll(const HymnNowPlayingSheetInputs &inputs)
{
    // The roll needs a positive pass length as well; hymnNowPlayingFill relies on this check when
    // it dereferences roll and passMs.
    return inputs.map && inputs.map->roll && inputs.map->passMs && *inputs.map->passMs > 0;
}

bool sheetHasScore(const HymnNowPlayingSheetInputs &inputs)
{
    return inputs.svg && inputs.map && inputs.map->isUsable();
}

// The artwork covering the whole area; a broken-image icon when it does not load.
class HymnSheetPortrait final : public QWidget {
public:
    explicit HymnSheetPortrait(const QString &file) : _picture(file)
    {
        setObjectName(QStringLiteral("HymnSheetPortrait"));
        if (_picture.isNull()) {
            auto *column = new QVBoxLayout(this);
            column->addWidget(new KitIcon(QStringLiteral("broken_image"), 48, &AppColors::textMuted), 0,
                              Qt::AlignCenter);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (_picture.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled until both sides are covered, then centred with the excess cut off: a 400 x 400
        // picture in an area of 300 x 600 becomes 600 x 600 and is drawn from x = -150.
        const QPixmap scaled = _picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    }

private:
    QPixmap _picture;
};

// A hymn with fewer than two verses gives 0; verse 2 of 4 gives 2.
int shownVerseOf(const HymnNowPlayingSheetInputs &inputs) { return inputs.verseCount < 2 ? 0 : inputs.verse; }

// Without a score the verse count is not used and 1 is passed instead, as setInputs and _rebuild
// do for the header.
std::optional<int> activeStanzaOf(const HymnNowPlayingSheetInputs &inputs, bool hasScore)
{
    return HymnLyricsView::activeVerseFor(inputs.lyrics.value_or(QString()), inputs.verse,
                                          hasScore ? inputs.verseCount : 1);
}

// The body of the sheet for one view.
QWidget *hymnNowPlayingFill(HymnSheetView view, const HymnNowPlayingSheetInputs &inputs, bool hasScore,
                            HymnPreferencesStore *preferences)
{
    switch (view) {
    case HymnSheetView::notes:
        if (sheetHasRoll(inputs))
            return new HymnNoteRollView(*inputs.map->roll, int(*inputs.map->passMs), inputs.cursor, inputs.verse,
                                        inputs.map->bpm);
        // Without a roll the notes view ends up below with the sheet view, showing the score or
        // its placeholder.
        break;
    case HymnSheetView::lyrics:
        return new HymnLyricsView(inputs.lyrics.value_or(QString()), activeStanzaOf(inputs, hasScore));
    case HymnSheetView::portrait:
        return new HymnSheetPortrait(inputs.artworkFile.value_or(QString()));
    case HymnSheetView::sheet:
        break;
    }
    // Also reached when no view is available at all, since hymnSheetViewFor then answers with the
    // sheet. Past this point svg and map are known to be set.
    if (!hasScore)
        return hymnScoreNotYetBody();
    auto *score = new HymnScoreView(*inputs.svg, *inputs.map, inputs.cursor,
                                    {.verse = shownVerseOf(inputs),
                                     .ink = AppColors::text(),
                                     .accent = AppColors::primary(),
                                     .lyricsShown = true,
                                     .background = AppColors::surface()},
                                    preferences);
    auto *padded = new QWidget;
    padded->setObjectName(QStringLiteral("HymnNowPlayingScore"));
    auto *column = new QVBoxLayout(padded);
    const int pad = inputs.fullscreen ? 4 : 12;
    column->setContentsMargins(0, pad, 0, pad);
    // The zoom gesture needs the store to work on; without one the score goes into the column
    // directly.
    if (preferences)
        column->addWidget(new PinchHymnScoreZoomGesture(score, *preferences, 0.6, 3.0));
    else
        column->addWidget(score);
    return padded;
}

} // namespace

QList<HymnSheetView> hymnSheetViews(const HymnNowPlayingSheetInputs &inputs)
{
    QList<HymnSheetView> views;
    const bool hasScore = sheetHasScore(inputs);
    if (hasScore)
        views << HymnSheetView::sheet;
    if (sheetHasRoll(inputs))
        views << HymnSheetView::notes;
    // Lyrics of nothing but spaces or line breaks offer no view.
    if (!inputs.lyrics.value_or(QString()).trimmed().isEmpty())
        views << HymnSheetView::lyrics;
    // The artwork only stands in for a missing score and is never offered beside one.
    if (!hasScore && !inputs.artworkFile.value_or(QString()).isEmpty())
        views << HymnSheetView::portrait;
    return views;
}

HymnSheetView hymnSheetViewFor(const QList<HymnSheetView> &views, std::optional<HymnSheetView> picked,
                               const std::optional<QString> &storedName)
{
    const std::optional<HymnSheetView> stored = storedName ? hymnSheetViewNamed(*storedName) : std::nullopt;
    // The order is the precedence: this session's pick, the stored choice, the notes, then the
    // first view. With sheet and lyrics on offer and no pick, stored lyrics win; with nothing
    // stored, the notes are not on offer and the sheet is taken.
    for (const std::optional<HymnSheetView> &candidate : {picked, stored, std::optional(HymnSheetView::notes)})
        if (candidate && views.contains(*candidate))
            return *candidate;
    return views.isEmpty() ? HymnSheetView::sheet : views.first();
}

HymnNowPlayingSheet::HymnNowPlayingSheet(HymnPreferencesStore &preferences, HymnNowPlayingSheetInputs inputs,
                                         QWidget *parent)
    : QWidget(parent), _preferences(&preferences), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("HymnNowPlayingSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The store signals other changes as well; those that lead to the same view leave the widgets
    // alone.
    connect(&preferences, &HymnPreferencesStore::changed, this, [this] {
        if (hymnSheetViewFor(views(), _picked, _preferences->preferredSheetView()) != _shownView)
            _rebuild();
    });
    _rebuild();
}

bool HymnNowPlayingSheet::_hasScore() const { return sheetHasScore(_inputs); }

void HymnNowPlayingSheet::setInputs(HymnNowPlayingSheetInputs inputs)
{
    // The comparisons have to come before the move below, which replaces the old inputs.
    const bool newTexts = inputs.lyrics != _inputs.lyrics || inputs.svg != _inputs.svg;
    // Callbacks cannot be compared, so only their presence counts. Exchanging one for another does
    // not rebuild, and the header keeps the one it was built with until the next rebuild.
    const bool sameShape = !newTexts && inputs.map == _inputs.map && inputs.artworkFile == _inputs.artworkFile &&
                           inputs.cursor == _inputs.cursor && inputs.fullscreen == _inputs.fullscreen &&
                           bool(inputs.ask) == bool(_inputs.ask) &&
                           bool(inputs.toggleFullscreen) == bool(_inputs.toggleFullscreen) &&
                           bool(inputs.transport) == bool(_inputs.transport);
    const bool verseMoved = inputs.verse != _inputs.verse || inputs.verseCount != _inputs.verseCount;
    // New lyrics or a new score end the manual pick, so the view is chosen afresh from the stored
    // preference.
    if (newTexts)
        _picked.reset();
    _inputs = std::move(inputs);
    if (!sameShape) {
        _rebuild();
        return;
    }
    if (!verseMoved)
        return;
    // The verse moves the views in place.
    _header->setVerse(_inputs.verse, _hasScore() ? _inputs.verseCount : 1);
    // The score view sits inside the padded widget, so it is searched for among the children; the
    // roll and the lyrics are the body itself and are reached by a cast.
    if (auto *score = _fill->findChild<HymnScoreView *>())
        score->setVerse(shownVerseOf(_inputs));
    if (auto *roll = qobject_cast<HymnNoteRollView *>(_fill))
        roll->setVerse(_inputs.verse);
    if (auto *lyrics = qobject_cast<HymnLyricsView *>(_fill))
        lyrics->setActiveVerse(activeStanzaOf(_inputs, _hasScore()));
}

void HymnNowPlayingSheet::_select(HymnSheetView view)
{
    // Set before the store is written, because the handler of its change resolves the view with
    // _picked.
    _picked = view;
    // A pick without a score is not remembered.
    if (_hasScore() && _preferences)
        startDetached(_preferences->setPreferredSheetView(hymnSheetViewName(view)));
    _rebuild();
}

void HymnNowPlayingSheet::_rebuild()
{
    const QList<HymnSheetView> shown = views();
    const std::optional<QString> stored = _preferences ? _preferences->preferredSheetView() : std::nullopt;
    _shownView = hymnSheetViewFor(shown, _picked, stored);
    // The old switch goes with the header it was placed in, so the pointer must not outlive it.
    _switch = nullptr;
    // A single view needs no switch, and the header is then given a null one.
    if (shown.size() > 1)
        _switch = new HymnSheetViewSwitch(shown, _shownView, [this](HymnSheetView view) {
            // After the switch's own click handling.
            deferCall(this, [this, view] { _select(view); });
        });
    const bool hasScore = _hasScore();
    // The transport is a factory, called anew for each header. In fullscreen the header gets no
    // ask action.
    auto *header = new HymnScoreHeader({.verse = _inputs.verse,
                                        .verseCount = hasScore ? _inputs.verseCount : 1,
                                        .onToggleFullscreen = _inputs.toggleFullscreen,
                                        .fullscreen = _inputs.fullscreen,
                                        .onAsk = _inputs.fullscreen ? std::function<void()>{} : _inputs.ask,
                                        .viewSwitch = _switch,
                                        .transport = _inputs.transport ? _inputs.transport() : nullptr},
                                       this);
    QWidget *fill = hymnNowPlayingFill(_shownView, _inputs, hasScore, _preferences);
    fill->setParent(this);
    auto *column = static_cast<QVBoxLayout *>(layout());
    // The member already points to the new widget when the old one is handed over for replacement,
    // so the two are never confused.
    replaceLayoutWidget(*column, std::exchange(_header, header), header);
    // The stretch of 1 gives the body the height the header leaves.
    replaceLayoutWidget(*column, std::exchange(_fill, fill), fill, 1);
    // Fullscreen trims the sides and the foot from 10 to 4; the top stays at 4 in both.
    const int margin = _inputs.fullscreen ? 4 : 10;
    column->setContentsMargins(margin, 4, margin, margin);
}

void HymnNowPlayingSheet::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, kSheetRadius);
}

} // namespace lectorio
