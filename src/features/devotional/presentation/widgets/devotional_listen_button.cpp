/*
 * Draws and runs a pill with three faces, chosen from the state of the shared player and from what
 * is known about audio for the translation. _sync alone picks the face: it runs at the end of
 * construction and on each changed signal from either source, then updates icon, texts and
 * visibility and has _place lay out the children. Presses don't set the face themselves; they act
 * on the services, and the player's signals bring _sync round again. The widget paints the pill
 * and its shadow, while the child surfaces draw only icons and text over it.
 */
#include "features/devotional/presentation/widgets/devotional_listen_button.h"

#include "features/listening/application/bible_audio_availability.h"
#include "features/listening/application/bible_listen_store.h"
#include "features/listening/application/bible_playing_chapter.h"
#include "features/listening/presentation/widgets/bible_now_playing_sheet.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QAccessible>
#include <QPainter>
#include <QPointer>

namespace lectorio {
namespace {

constexpr int kListenPadding = 12;
constexpr int kListenCircle = 26;
constexpr double kListenTextSize = 12.5;

QFont listenLabelFont()
{
    return kitFont(kListenTextSize, 700);
}

// The label's text as a tap surface of its own, so that it has its own spoken name.
class ListenLabelSurface final : public TapSurface {
public:
    using TapSurface::TapSurface;
    // The accessible name adds what a press does, as in "Pause. Open full player". The width hint
    // follows the text, hence updateGeometry as well as a repaint.
    void setText(const QString &text)
    {
        _text = text;
        setAccessibleName(text + QStringLiteral(". Open full player"));
        updateGeometry();
        update();
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        return {QFontMetrics(listenLabelFont()).horizontalAdvance(_text) + 4, DevotionalListenButton::kHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(listenLabelFont());
        painter.setPen(AppColors::primary());
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, _text);
    }

private:
    QString _text;
};

// The idle pill's speaker and "Listen".
class ListenIdleSurface final : public TapSurface {
public:
    using TapSurface::TapSurface;
    [[nodiscard]] QSize sizeHint() const override
    {
        // Icon 16, gap 6, text, and 12 of padding on both sides. paintEvent starts the text at 12
        // + 22 = 34 to match, so the two must change together.
        return {16 + 6 + QFontMetrics(listenLabelFont()).horizontalAdvance(QStringLiteral("Listen")) + 2 * kListenPadding,
                DevotionalListenButton::kHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const double middle = height() / 2.0;
        paintIcon(painter, QRectF(kListenPadding, middle - 8, 16, 16), QStringLiteral("volume_up"), std::nullopt,
                  AppColors::primary(), 16);
        painter.setFont(listenLabelFont());
        painter.setPen(AppColors::primary());
        painter.drawText(QRectF(kListenPadding + 22, 0, width() - kListenPadding - 22, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Listen"));
    }
};

} // namespace

DevotionalListenButton::DevotionalListenButton(BibleListeningServices services, QString translationId,
                                               QString bookId, int chapter, std::function<void()> open,
                                               QWidget *parent)
    : QWidget(parent), _services(services), _translationId(std::move(translationId)), _bookId(std::move(bookId)),
      _chapter(chapter), _open(std::move(open)), _idle(new ListenIdleSurface([this] { _listen(); }, this)),
      _playPause(new PaintedIconButton(QSize(kListenCircle, kListenCircle), {}, {}, this)),
      _label(new ListenLabelSurface(
          [this] {
              // Without a player there is nothing to open, and the press does nothing.
              if (_services.player)
                  startDetached(showBibleNowPlayingSheet(QPointer<QWidget>(this), _services));
          },
          this))
{
    _idle->setAccessibleName(QStringLiteral("Listen"));
    _idle->setCursor(Qt::PointingHandCursor);
    _label->setCursor(Qt::PointingHandCursor);
    // The action holds the player weakly, so a press after the player is gone is ignored.
    _playPause->setAction([player = QPointer<HymnAudioPlaybackStore>(_services.player)] {
        if (player)
            startDetached(player->togglePlayPause());
    });
    if (_services.player)
        connect(_services.player, &HymnAudioPlaybackStore::changed, this, &DevotionalListenButton::_sync);
    if (_services.availability)
        connect(_services.availability, &BibleAudioAvailability::changed, this, &DevotionalListenButton::_sync);
    // The first pass sets the starting face; later ones depend on a signal arriving.
    _sync();
}

// For translation "kjv" and book "john" this gives "bible:kjv:john". The chapter is not part of
// it; _loaded works that out from the queue.
QString DevotionalListenButton::wantId() const
{
    return QStringLiteral("bible:") + _translationId + u':' + _bookId;
}

bool DevotionalListenButton::_loaded() const
{
    if (!_services.player)
        return false;
    const std::optional<HymnTrack> &track = _services.player->currentTrack();
    // A track starts at some chapter and queueIndex counts on from there: a start at 3 with index
    // 2 means chapter 5 is current. The id alone would also match the book's other chapters.
    return track && track->kind == QLatin1String("bible") && track->id == wantId() &&
           track->startChapter + _services.player->queueIndex() == _chapter;
}

bool DevotionalListenButton::_playing() const
{
    // _loaded has to come first, since it is also the null check for the player.
    return _loaded() && _services.player->isPlaying();
}

QString DevotionalListenButton::labelText() const
{
    // A chapter that is loaded but paused reads "Listen" again, though the transport face stays
    // up.
    return _playing() ? QStringLiteral("Pause") : QStringLiteral("Listen");
}

QString DevotionalListenButton::spokenLabel() const
{
    return _face == Face::loaded ? _label->accessibleName() : _idle->accessibleName();
}

void DevotionalListenButton::_listen()
{
    // Listening is switched on before the callback, so a page opened by it already finds the
    // switch set.
    if (_services.listen)
        _services.listen->setListening(true);
    if (_open)
        _open();
}

void DevotionalListenButton::_sync()
{
    // Availability that is not known yet counts as no audio. The pill appears later, when the
    // availability object signals a change.
    const bool hasAudio = _services.availability && !_translationId.isEmpty() &&
                          _services.availability->hasAudioIfKnown(_translationId).value_or(false);
    // Missing audio outranks the rest: even a chapter the player holds shows no pill then.
    const Face face = !hasAudio ? Face::none : _loaded() ? Face::loaded : Face::idle;
    const bool playing = _playing();
    _playPause->setLook({.icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                         .iconSize = 16,
                         .iconColour = AppColors::background(),
                         .fill = AppColors::primary()});
    _playPause->setTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    // The member is a plain TapSurface because the label's class is local to this source; the
    // constructor is the one place that sets it, so the cast holds.
    static_cast<ListenLabelSurface *>(_label)->setText(labelText());
    // std::exchange stores the new face and returns the old one, so the surrounding layout is told
    // only when the face really changes.
    if (face != std::exchange(_face, face)) {
        setVisible(face != Face::none);
        updateGeometry();
    }
    _idle->setVisible(_face == Face::idle);
    _playPause->setVisible(_face == Face::loaded);
    _label->setVisible(_face == Face::loaded);
    _place();
    update();
}

// The right gap is part of the widget's own width, so it disappears together with the pill when
// there is no face.
QSize DevotionalListenButton::sizeHint() const
{
    switch (_face) {
    case Face::none: return {0, 0};
    case Face::idle: return {_idle->sizeHint().width() + kRightGap, kHeight};
    case Face::loaded:
        return {6 + kListenCircle + 6 + _label->sizeHint().width() + kListenPadding + kRightGap, kHeight};
    }
    return {};
}

void DevotionalListenButton::_place()
{
    const int pillWidth = width() - kRightGap;
    _idle->setGeometry(0, 0, pillWidth, height());
    _playPause->setGeometry(6, (height() - kListenCircle) / 2, kListenCircle, kListenCircle);
    const int labelLeft = 6 + kListenCircle + 6;
    // Undoes the sum in sizeHint. For a label hint of 60 the widget asks for 120, the pill takes
    // 110, the label starts at 38 and gets 110 - 38 - 12 + 4 = 64. The max keeps a squeezed widget
    // from giving a negative width.
    _label->setGeometry(labelLeft, 0, std::max(0, pillWidth - labelLeft - kListenPadding + 4), height());
}

void DevotionalListenButton::resizeEvent(QResizeEvent *)
{
    _place();
}

void DevotionalListenButton::paintEvent(QPaintEvent *)
{
    if (_face == Face::none)
        return;
    SmoothPainter painter(this);
    // The inset leaves room inside the widget for the border and the shadow. At a height of 34 the
    // pill is 30 high with a corner radius of 15.
    const QRectF pill(1, 2, width() - kRightGap - 2, height() - 4);
    paintBoxShadows(painter, pill, CornerRadii::all(pill.height() / 2),
                    {BoxShadow{QColor(0, 0, 0, 46), QPointF(0, 1.5), 4, 0}});
    paintPill(painter, pill, AppColors::surface(), AppColors::border());
}

} // namespace lectorio
