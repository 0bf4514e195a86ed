/*
 * Small painted widgets for hymn cards: a round play button, a picture tile and several chips.
 * Each fixes its size in its constructor from sizeHint(), so the data the hint reads must be set
 * in the initialiser list and does not change later. The button and the tile start detached
 * coroutines that can outlive them, and both check a QPointer before writing back. The chips share
 * one measuring and one painting helper.
 */
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"

#include "data/default_topics.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"
#include "features/letters/application/letters_topics.h"
#include "services/hymns/hymn_author_portrait.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/tradition_colors.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kHymnChipHeight = 22;
constexpr double kHymnChipPadX = 9;

QFont hymnChipFont(int weight = 500) { return kitFont(11, weight); }

// Rounds up so that the text never loses a fraction of a pixel: a label 40.3 wide plus 9 on each
// side is 58.3 and gives 59.
QSize hymnChipSize(const QString &label, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return {int(std::ceil(metrics.horizontalAdvance(label) + 2 * kHymnChipPadX)), int(kHymnChipHeight)};
}

void paintHymnChip(QWidget &chip, const QString &label, const QFont &font, const QColor &border, double borderWidth,
                   const QColor &text)
{
    SmoothPainter painter(&chip);
    paintPill(painter, QRectF(chip.rect()), AppColors::background(), border, borderWidth);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(chip.rect(), Qt::AlignCenter, label);
}

// The slot points into the thumb itself, so it may be written only after the check that the thumb
// still lives. A failed load leaves the slot empty and the icon tile in place. The URL is taken by
// value to last through the wait.
QCoro::Task<> loadHymnThumbPicture(QPointer<HymnLeadingThumb> thumb, QString url, QSize pixels,
                                   std::optional<QImage> *slot)
{
    QCoro::Task<std::optional<QImage>> loading = loadKitImage(url, pixels);
    std::optional<QImage> picture = co_await std::move(loading);
    if (!thumb || !picture)
        co_return;
    *slot = std::move(picture);
    thumb->update();
}

} // namespace

HymnCardPlayButton::HymnCardPlayButton(Hymn hymn, QStringList traditions, QColor iconColour, double size,
                                       HymnAudioPlaybackStore &player, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _hymn(std::move(hymn)), _traditions(std::move(traditions)), _iconColour(std::move(iconColour)),
      _size(size), _player(&player), _router(std::move(router)), _ring(new LoadingRing(this, size * 0.46, 2.4))
{
    setObjectName(QStringLiteral("HymnCardPlayButton:") + _hymn.id);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    _ring->setColour(_iconColour);
    _ring->setGeometry(rect());
    _ring->hide();
    // Which icon to draw depends on the player, not on a field here, so any change in the player
    // repaints the button.
    connect(&player, &HymnAudioPlaybackStore::changed, this, qOverload<>(&QWidget::update));
}

QSize HymnCardPlayButton::sizeHint() const { return {int(std::ceil(_size)), int(std::ceil(_size))}; }

// True only when this very hymn is the current track and is playing; a paused current hymn shows
// the play icon.
bool HymnCardPlayButton::showsPause() const
{
    return _player && _player->isCurrentTrack(_hymn.id) && _player->isPlaying();
}

// The ring is a child drawn over the disc, and paintEvent() leaves out the icon while busy so that
// the two never overlap.
void HymnCardPlayButton::setBusy(bool busy)
{
    _busy = busy;
    _ring->setVisible(busy);
    update();
}

// Presses during a pending start are ignored, so one button cannot start its hymn twice at once.
void HymnCardPlayButton::press()
{
    if (_busy || !_player)
        return;
    // Pausing or resuming the current hymn is at once: no ring for it.
    const bool starting = !_player->isCurrentTrack(_hymn.id);
    // Raised before the task starts, as the check for the current track would give another answer
    // once the player has switched.
    if (starting)
        setBusy(true);
    QPointer<HymnCardPlayButton> self(this);
    // The lambda captures nothing and gets all it needs as parameters. Captures would live in this
    // temporary lambda, gone at the end of the statement, while parameters are kept in the
    // coroutine's own frame.
    startDetached([](QPointer<HymnCardPlayButton> button, bool setIt, Hymn hymn, QStringList traditions,
                     QPointer<HymnAudioPlaybackStore> player, QPointer<Router> router) -> QCoro::Task<> {
        QCoro::Task<> acting = playOrToggleHymn(button.get(), router, hymn, player, traditions);
        co_await std::move(acting);
        // Lowers only a ring this press raised, and only if the button outlived the wait.
        if (button && setIt)
            button->setBusy(false);
    }(self, starting, _hymn, _traditions, _player, _router));
}

// Acts on release inside the button, so dragging off before letting go cancels the press.
void HymnCardPlayButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

void HymnCardPlayButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::white, 0.94));
    painter.drawEllipse(QRectF(rect()));
    if (_busy)
        return;
    const QString icon = showsPause() ? QStringLiteral("pause") : QStringLiteral("play_arrow");
    paintIcon(painter, QRectF(rect()), icon, std::nullopt, _iconColour, _size * 0.62);
}

void paintHymnIconTile(QPainter &painter, const QRectF &box, const QColor &colour, double radius)
{
    // Saves and restores the painter, since the caller goes on with its own pen, brush and hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(colour, 0.32), 1));
    painter.setBrush(withAlpha(colour, 0.14));
    // Half a pixel inwards on each side keeps the 1 px outline, which is centred on its path,
    // wholly inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    paintIcon(painter, box, QStringLiteral("music_note"), std::nullopt, colour, box.width() / 2);
    painter.restore();
}

// Colour and picture address are both worked out before traditions is destroyed with the
// constructor's arguments. The first tradition sets the colour; with none, the primary colour is
// used.
HymnLeadingThumb::HymnLeadingThumb(std::optional<QString> author, QStringList traditions, double size, QWidget *parent)
    : QWidget(parent), _size(size),
      _colour(traditions.isEmpty() ? AppColors::primary() : traditionColor(traditions.first())),
      _url(hymnPictureUrl(author, traditions))
{
    setObjectName(QStringLiteral("HymnLeadingThumb"));
    setFixedSize(sizeHint());
    if (!_url)
        return;
    // Asks for twice the widget's size, so a 44 px thumb loads 88 px and stays sharp on dense
    // screens.
    const QSize pixels = sizeHint() * 2;
    // A picture already kept is used for the first paint, without a flash of the icon tile; only
    // otherwise is a load started.
    _picture = keptKitImage(*_url, pixels);
    if (!_picture)
        startDetached(loadHymnThumbPicture(this, *_url, pixels, &_picture));
}

QSize HymnLeadingThumb::sizeHint() const { return {int(std::ceil(_size)), int(std::ceil(_size))}; }

void HymnLeadingThumb::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box(rect());
    const double radius = _size * 0.24;
    if (!_picture) {
        paintHymnIconTile(painter, box, _colour, radius);
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    // The clip rounds the picture's corners with the same radius as the icon tile, so the outline
    // does not jump when the picture arrives.
    painter.setClipPath(clip);
    painter.drawImage(box, *_picture);
}

HymnTopicChip::HymnTopicChip(Topic topic, QWidget *parent) : QWidget(parent), _topic(std::move(topic))
{
    setObjectName(QStringLiteral("HymnTopicChip"));
    setFixedSize(sizeHint());
}

// A topic colour that cannot be parsed falls back to the primary colour.
QColor HymnTopicChip::colour() const
{
    const std::optional<quint32> argb = parseTopicHexColor(_topic.color);
    return argb ? QColor::fromRgba(*argb) : AppColors::primary();
}

QSize HymnTopicChip::sizeHint() const { return hymnChipSize(_topic.name, hymnChipFont()); }

void HymnTopicChip::paintEvent(QPaintEvent *)
{
    paintHymnChip(*this, _topic.name, hymnChipFont(), withAlpha(colour(), 0.55), 1, AppColors::text());
}

HymnTopicOverflowChip::HymnTopicOverflowChip(int count, QWidget *parent) : QWidget(parent), _count(count)
{
    setObjectName(QStringLiteral("HymnTopicOverflowChip"));
    setFixedSize(sizeHint());
}

QString HymnTopicOverflowChip::label() const { return QStringLiteral("+%1").arg(_count); }

// Measured in the same bold font that paintEvent() draws with; a lighter one here could make the
// chip too narrow for its text.
QSize HymnTopicOverflowChip::sizeHint() const { return hymnChipSize(label(), hymnChipFont(700)); }

void HymnTopicOverflowChip::paintEvent(QPaintEvent *)
{
    paintHymnChip(*this, label(), hymnChipFont(700), AppColors::border(), 1, AppColors::textMuted());
}

// Shows the first kShown resolved topics and sums up the rest: two more than that adds a "+2"
// chip. The count is of resolved topics, not of the ids passed in.
HymnTopicChipRow::HymnTopicChipRow(const QStringList &topicIds, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HymnTopicChipRow"));
    const QList<Topic> topics = resolveBuiltInTopics(topicIds);
    auto *wrap = new WrapLayout(4, 4, Qt::AlignLeft, this);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (qsizetype i = 0; i < std::min<qsizetype>(kShown, topics.size()); ++i)
        wrap->addWidget(new HymnTopicChip(topics.at(i)));
    if (topics.size() > kShown)
        wrap->addWidget(new HymnTopicOverflowChip(int(topics.size() - kShown)));
    // The chips wrap, so a narrower row is a taller one; without height-for-width the parent
    // layout would not ask for the greater height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Takes no room without topics; never shown here, as it may have no parent yet.
    if (topics.isEmpty())
        hide();
}

HymnTraditionChip::HymnTraditionChip(QString label, QColor colour, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _colour(std::move(colour))
{
    setObjectName(QStringLiteral("HymnTraditionChip"));
    setFixedSize(sizeHint());
}

QSize HymnTraditionChip::sizeHint() const { return hymnChipSize(_label, hymnChipFont(700)); }

// One colour serves both border and label, with a slightly thicker border than the topic chips
// have.
void HymnTraditionChip::paintEvent(QPaintEvent *)
{
    paintHymnChip(*this, _label, hymnChipFont(700), _colour, 1.2, _colour);
}

} // namespace lectorio
