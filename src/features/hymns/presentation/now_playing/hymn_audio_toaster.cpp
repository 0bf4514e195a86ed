/*
 * Shows the current track as a card that slides up and fades in at the bottom of the shell.
 * _onStore handles each player change: it syncs the card of the same track, puts in a new card for
 * another, or starts the leave when none is wanted. The _reveal animation runs between 0 and 1,
 * and each step reaches _applyReveal, which sets position and opacity and removes the card once a
 * leave has reached 0. placeIn supplies the width and bottom edge for that placement.
 */
#include "features/hymns/presentation/now_playing/hymn_audio_toaster.h"

#include "shared/widgets/buttons/assistant_circle_button.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/now_playing_labels.h"
#include "features/hymns/presentation/now_playing/hymn_assistant_launcher.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_transport_state.h"
#include "features/hymns/presentation/now_playing/hymn_scrub_row.h"
#include "features/hymns/presentation/now_playing/hymn_toaster_expand_handle.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

// Builds the card for one track. Title, source, author and buttons are fixed here, and sync()
// later updates only the scrub row and the chosen instrument, so another track needs another card.
HymnToasterCard::HymnToasterCard(QPointer<HymnAudioPlaybackStore> player, const HymnTrack &track,
                                 std::function<void()> expand, ConnectivityStore &connectivity, QWidget *parent)
    : QWidget(parent), _player(player), _trackId(track.id), _expand(std::move(expand)),
      _title(new KitText(track.title, {.font = kitFont(14, 700), .wrap = false})),
      _download(new HymnDownloadButton(track.hymnId.value_or(track.id), {}, std::nullopt, 20, connectivity)),
      _stop(new PaintedIconButton(QSize(32, 32), {.icon = QStringLiteral("close"),
                                                  .iconSize = 18,
                                                  .iconColour = AppColors::textSecondary()})),
      _scrub(new HymnScrubRow)
{
    setObjectName(QStringLiteral("HymnToasterCard"));
    auto *column = paddedColumn(this, QMargins(14, 9, 10, 12), 4);
    if (_expand) {
        _handle = new HymnToasterExpandHandle(QStringLiteral("Sheet music & lyrics"), _expand);
        column->addWidget(_handle, 0, Qt::AlignHCenter);
    }

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new KitIcon(QStringLiteral("music_note"), 22, &AppColors::primary), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(_title);
    const std::optional<QString> source = toasterSourceText(track);
    const QString author = track.author.value_or(QString()).trimmed();
    // With neither a source nor an author the line is left out, and with it the choir icon.
    if (source || !author.isEmpty()) {
        auto *line = new QHBoxLayout;
        line->setSpacing(4);
        if (track.isAiChoir) {
            _choirIcon = new KitIcon(QStringLiteral("smart_toy"), 13, &AppColors::textSecondary);
            _choirIcon->setFixedSize(14, 14);
            line->addWidget(_choirIcon, 0, Qt::AlignVCenter);
        }
        if (source) {
            _source = new KitText(*source, {.font = kitFont(12, 600), .colour = &AppColors::textSecondary, .wrap = false});
            line->addWidget(_source);
        }
        if (!author.isEmpty()) {
            // The separator is part of the author's text, so it appears only when a source stands
            // before it.
            const QString shown = source ? QStringLiteral("  ·  ") + author : author;
            _secondLine = new KitText(shown, {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false});
            line->addWidget(_secondLine, 1);
        } else {
            line->addStretch(1);
        }
        line->setSpacing(0);
        titles->addLayout(line);
    }
    header->addLayout(titles, 1);
    if (track.kind == QStringLiteral("hymn")) {
        QPointer<HymnToasterCard> self(this);
        // The handler keeps its own copy of the track, as the constructor's reference may be gone
        // by the time of a click.
        const HymnTrack asked = track;
        auto *ask = new AssistantCircleButton(
            [self, asked] {
                // The card goes along as the guarded caller, so the launcher can tell if it was
                // replaced while the hymn's details were being gathered.
                if (self)
                    startDetached(askAssistantAboutHymn(self.data(), asked));
            },
            AppColors::surface(), 32, QStringLiteral("Ask about this hymn"));
        _ask = ask;
        header->addWidget(ask, 0, Qt::AlignVCenter);
    }
    header->addWidget(_download, 0, Qt::AlignVCenter);
    header->addWidget(_stop, 0, Qt::AlignVCenter);
    column->addLayout(header);
    // A single instrument leaves nothing to choose, so the toggle needs at least two.
    if (track.instrumentUrls.size() > 1) {
        _instruments = new HymnInstrumentToggle(track.instrumentUrls.keys(), track.instrument.value_or(QString()),
                                                [player](QString name) {
                                                    if (player)
                                                        startDetached(player->selectInstrument(std::move(name)));
                                                });
        column->addWidget(_instruments, 0, Qt::AlignHCenter);
    }
    column->addWidget(_scrub);

    _stop->setTip(QStringLiteral("Stop"));
    _stop->setAction([player] {
        if (player)
            startDetached(player->stopAndClear());
    });
    if (_expand)
        setCursor(Qt::PointingHandCursor);
    // Runs last because it fills the scrub row and the toggle created above.
    sync();
}

void HymnToasterCard::sync()
{
    _scrub->setState(transportStateOf(_player));
    // Takes the selection from the player, so a change made elsewhere shows here too.
    if (_instruments && _player && _player->currentTrack())
        _instruments->setCurrent(_player->currentTrack()->instrument.value_or(QString()));
}

QString HymnToasterCard::titleText() const { return _title->text(); }
// Joins both parts as shown: source "Choir" and author "Anon" give "Choir  ·  Anon", and a missing
// part adds nothing.
QString HymnToasterCard::secondLineText() const
{
    return (_source ? _source->text() : QString()) + (_secondLine ? _secondLine->text() : QString());
}

void HymnToasterCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The elevation's shadow stays inside the card's own bounds.
    const QRectF box = QRectF(rect()).adjusted(2.5, 1.5, -2.5, -4.5);
    paintBoxDecoration(painter, box,
                       {.color = AppColors::surface(),
                        .borderColor = withAlpha(AppColors::border(), 0.8),
                        .radii = CornerRadii::all(18),
                        .shadows = {{withAlpha(QColor(Qt::black), 0.14), QPointF(0, 2), 5, 0}}});
}

void HymnToasterCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap anywhere outside the card's own buttons opens the screen.
    if (_expand && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _expand();
    QWidget::mouseReleaseEvent(event);
}

HymnAudioToaster::HymnAudioToaster(HymnAudioPlaybackStore &player, Router &router, ConnectivityStore &connectivity,
                                   QWidget *parent)
    : ShellAudioSurface(parent), _player(&player), _router(router), _connectivity(connectivity),
      _reveal(new AnimationController(std::chrono::milliseconds(kSlideMs), this))
{
    setObjectName(QStringLiteral("HymnAudioToaster"));
    // The effect must be in place before _onStore() runs, as _applyReveal casts graphicsEffect()
    // and uses it unchecked.
    auto *fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    connect(_reveal, &AnimationController::valueChanged, this, [this] { _applyReveal(); });
    connect(&player, &HymnAudioPlaybackStore::changed, this, &HymnAudioToaster::_onStore);
    _onStore();
}

double HymnAudioToaster::revealed() const { return _reveal->value(); }

void HymnAudioToaster::placeIn(const QRect &area)
{
    _parentWidth = area.width();
    // QRect::bottom() is the last row inside: an area at y = 0 and 600 high gives 599, so one is
    // added to get the edge.
    _bottom = area.bottom() + 1;
    _applyReveal();
}

// Places the toaster for the current reveal value. It is called on each animation step, on a new
// area and directly by _onStore, so it has to cope with having no card.
void HymnAudioToaster::_applyReveal()
{
    if (!_card)
        return;
    const int width = std::max(0, _parentWidth - 2 * kSideMargin);
    // heightForWidth is not positive when the layout does not depend on width; the size hint then
    // gives the height.
    const int height = _card->heightForWidth(width) > 0 ? _card->heightForWidth(width) : _card->sizeHint().height();
    const double value = _reveal->value();
    // The way is one and a half card heights: a card 80 high starts 120 px down, is 60 px down at
    // 0.5 and rests at 0.
    const int slide = int(std::lround((1.0 - value) * 1.5 * height));
    setGeometry(kSideMargin, _bottom - height + slide, width, height);
    _card->setGeometry(0, 0, width, height);
    static_cast<QGraphicsOpacityEffect *>(graphicsEffect())->setOpacity(value);
    // The flag is needed because a card coming in also starts at 0 and must not be removed.
    if (_leaving && value <= 0.0) {
        _leaving = false;
        _card->deleteLater();
        _card = nullptr;
        Q_EMIT presenceChanged();
    }
}

void HymnAudioToaster::_onStore()
{
    const std::optional<HymnTrack> &track = _player ? _player->currentTrack() : std::nullopt;
    // Bible tracks get no toaster; one that is showing leaves as it does when playback ends.
    const bool wanted = track && track->kind != QStringLiteral("bible");
    const std::chrono::milliseconds slide = motionDuration(std::chrono::milliseconds(kSlideMs));
    if (!wanted) {
        // Further changes during a leave must not start the slide again.
        if (_card && !_leaving) {
            _leaving = true;
            _reveal->animateTo(0.0, slide, QEasingCurve::InCubic);
            // Without motion the leave is finished here. If the animation has already done so,
            // there is no card and the call returns at once.
            if (slide.count() == 0)
                _applyReveal();
        }
        return;
    }
    // A leaving card is not brought back, even for the same track: a new one is built and slides
    // in from the bottom.
    if (_card && _card->trackId() == track->id && !_leaving) {
        _card->sync();
        return;
    }
    // Another track comes in as a new card.
    _leaving = false;
    delete _card;
    std::function<void()> expand;
    // Only hymns open the full screen; other kinds pass an empty function, so their card has no
    // handle and ignores taps.
    if (track->kind == QStringLiteral("hymn")) {
        Router *router = &_router;
        expand = [router] { router->push(QStringLiteral("/now-playing")); };
    }
    _card = new HymnToasterCard(_player, *track, std::move(expand), _connectivity, this);
    _card->show();
    raise();
    // _leaving has to be false by now, or _applyReveal would take the new card at value 0 for one
    // that has finished leaving and remove it.
    _reveal->setValue(0.0);
    // Gives the new card its geometry and opacity before the first animation step.
    _applyReveal();
    _reveal->animateTo(1.0, slide, QEasingCurve::OutCubic);
    Q_EMIT presenceChanged();
}

} // namespace lectorio
