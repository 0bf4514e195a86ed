#include "features/library/presentation/widgets/history/library_avatar.h"

#include "shared/widgets/catalog/history_style.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kPortraitDecodeWidth = 256;

// Takes each channel to 75% of the accent's, darkening it under the cream letters: 200 becomes
// 150.
QColor standInFill(const HistoryEntry &entry)
{
    const QColor accent = entryAccent(entry);
    const auto toward = [](int c) { return int(std::lround(c * 0.75)); };
    return QColor(toward(accent.red()), toward(accent.green()), toward(accent.blue()));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's data would dangle after the first suspension.
QCoro::Task<> fetchAvatarPortrait(QPointer<LibraryAvatar> avatar, QString address, QSize pixels,
                                  std::function<void(QImage)> deliver)
{
    QCoro::Task<std::optional<QImage>> load = loadKitImage(address, pixels);
    std::optional<QImage> image = co_await std::move(load);
    if (avatar && image)
        deliver(std::move(*image));
}

} // namespace

HistoryStandInText historyStandInText(const HistoryEntry &entry, double width)
{
    const QString text = entry.kind == HistoryKind::hymn ? QString::number(entry.anchor) : entry.initials();
    // Three characters or more get a smaller share of the width so that they fit. At width 100,
    // two initials are drawn at 40 and a four-digit anchor at 30.
    return {.text = text, .pixelSize = (text.size() < 3 ? 0.4 : 0.3) * width};
}

// The radius defaults to half the width, a circle for a square avatar, and stays as set here if
// the widget is resized later.
LibraryAvatar::LibraryAvatar(HistoryEntry entry, double width, double height, std::optional<double> radius,
                             std::optional<QColor> ringColor, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry)), _radius(radius.value_or(width / 2)), _ring(ringColor)
{
    setObjectName(QStringLiteral("LibraryAvatar"));
    // Has to come before fetchPortrait, which takes the image's proportions from the widget's size
    // and divides by its width.
    setFixedSize(int(std::lround(width)), int(std::lround(height)));
    // Lets presses through to the card or item the avatar lies in.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fetchPortrait();
}

void LibraryAvatar::fetchPortrait()
{
    // Portraits come from data files: only a web address is ever fetched.
    if (!_entry.portrait || kitImageLocation(*_entry.portrait).kind != KitImageLocation::Kind::network)
        return;
    // The decode width is constant and the height follows the avatar's shape: 132 by 158 asks for
    // 256 by 306.
    const QSize pixels(kPortraitDecodeWidth, int(std::lround(kPortraitDecodeWidth * double(height()) / width())));
    if (std::optional<QImage> kept = keptKitImage(*_entry.portrait, pixels)) {
        // No repaint is requested: this runs in the constructor, before the first paint.
        _portrait = std::move(kept);
        return;
    }
    QPointer<LibraryAvatar> self(this);
    startDetached(fetchAvatarPortrait(self, *_entry.portrait, pixels, [self](QImage image) {
        if (!self)
            return;
        self->_portrait = std::move(image);
        self->update();
    }));
}

void LibraryAvatar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    QPainterPath clip;
    clip.addRoundedRect(box, _radius, _radius);
    painter.setClipPath(clip);
    if (_portrait) {
        painter.drawImage(box, *_portrait);
    } else {
        painter.fillRect(box, standInFill(_entry));
        const HistoryStandInText label = historyStandInText(_entry, box.width());
        painter.setFont(kitFont(label.pixelSize, 700, -0.3));
        painter.setPen(historyCream());
        painter.drawText(box, Qt::AlignCenter, label.text);
    }
    if (_ring) {
        // The ring is drawn free of the clip. Its pen is 2 wide on a box inset by 1, so it covers
        // exactly the outer 2 pixels and stays inside the widget; the radius shrinks by 1 to
        // match.
        painter.setClipping(false);
        painter.setPen(QPen(*_ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), std::max(0.0, _radius - 1), std::max(0.0, _radius - 1));
    }
}

// Shows the first three entries at most and places them by hand, without a layout.
LibraryAvatarStack::LibraryAvatarStack(const QList<HistoryEntry> &entries, QColor ringColor, double size, QWidget *parent)
    : QWidget(parent), _count(int(std::min<qsizetype>(3, entries.size()))), _size(size)
{
    setObjectName(QStringLiteral("LibraryAvatarStack"));
    // Each avatar starts 74% of a size after the one before, so neighbours overlap by 26%. Three
    // at size 40 start at 0, 30 and 59 and need a width of 99; no entries give width 0.
    const double step = 0.74 * size;
    const int width = _count == 0 ? 0 : int(std::lround((_count - 1) * step + size));
    setFixedSize(width, int(std::lround(size)));
    for (int i = 0; i < _count; ++i) {
        auto *avatar = new LibraryAvatar(entries.at(i), size, size, std::nullopt, ringColor, this);
        avatar->move(int(std::lround(i * step)), 0);
        // Puts each avatar over the one before it.
        avatar->raise();
    }
}

// The avatar starts at 1 by 1 as a placeholder until setCardWidth gives the real size. The square
// start makes the portrait decode square, and the radius is given because half of that width would
// be useless.
TimelinePersonCard::TimelinePersonCard(const HistoryEntry &entry, Router *router, QWidget *parent)
    : HistoryPressable([target = QPointer<Router>(router), location = entry.route()] { pushHistoryRoute(target, location); },
                       14, parent),
      _avatar(new LibraryAvatar(entry, 1, 1, 14))
{
    setObjectName(QStringLiteral("TimelinePersonCard"));
    setSemantics(this, entry.name, true);
    auto *column = flushColumn(this, 4);
    column->addWidget(_avatar);
    column->addSpacing(4);
    column->addWidget(new KitText(entry.name, {.font = kitFont(13.5, 700), .maxLines = 2, .lineHeight = 1.2}));
    if (!entry.period.isEmpty())
        column->addWidget(new KitText(entry.period, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    auto *shelves = new KitText(shelvesOf(entry), {.font = kitFont(11.5), .colour = &AppColors::textSecondary, .wrap = false});
    shelves->setObjectName(QStringLiteral("PersonCardShelves"));
    column->addWidget(shelves);
}

// Keeps the avatar square, matching the proportions its portrait was requested in.
void TimelinePersonCard::setCardWidth(int width)
{
    setFixedWidth(width);
    _avatar->setFixedSize(width, width);
    // The card's height follows its portrait's, though the card may not show yet.
    layout()->invalidate();
}

} // namespace lectorio
