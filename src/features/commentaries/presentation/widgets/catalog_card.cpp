/*
 * Builds and paints one catalogue card from a CatalogCardState. The constructor lays everything
 * out once from that state, and _action picks the control that fits it: a ring, the installed
 * badge, or the download button with an optional delete button. The stored state is not changed
 * afterwards, so a different state takes a new card, and drawsAlike tells whether two states would
 * look the same. Taps leave through the state's callbacks. The portrait picture arrives later: it
 * loads in the background and then repaints its widget.
 */
#include "features/commentaries/presentation/widgets/catalog_card.h"

#include "features/commentaries/presentation/widgets/catalog_updated_note.h"
#include "shared/widgets/catalog/catalog_installed_badge.h"
#include "shared/widgets/catalog/catalog_open_action.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/byte_size.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kCatalogCardRadius = 16;
constexpr int kCatalogRingSize = 24;

// Accepts only an http or https address with a host. A missing or empty address, a relative path
// or a file address gives false, and the portrait then keeps its fallback glyph without starting a
// load.
bool isWebPortrait(const std::optional<QString> &url)
{
    if (!url || url->isEmpty())
        return false;
    const QUrl parsed(*url);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QCoro::Task<> loadCatalogPortrait(QPointer<CatalogCardPortrait> self, QString url, QSize pixels,
                                  std::function<void(QImage)> show)
{
    QCoro::Task<std::optional<QImage>> loading = loadKitImage(std::move(url), pixels);
    const std::optional<QImage> image = co_await std::move(loading);
    // The portrait may have been deleted during the wait, so self is tested first. A failed or
    // null image is dropped, which leaves the fallback glyph in place.
    if (self && image && !image->isNull())
        show(*image);
}

} // namespace

CatalogProgressRing::CatalogProgressRing(double progress, QWidget *parent) : QWidget(parent), _progress(progress)
{
    setObjectName(QStringLiteral("CatalogProgressRing"));
    setFixedSize(kCatalogRingSize, kCatalogRingSize);
}

void CatalogProgressRing::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPen pen(AppColors::primary(), 2);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // Half of the 2-pixel pen falls outside the path, so an inset of 1 keeps the stroke inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 90 * 16
    // starts at the top and the negative span runs clockwise. A progress of 0.25 gives -1440, a
    // quarter turn.
    painter.drawArc(box, 90 * 16, -int(std::lround(std::clamp(_progress, 0.0, 1.0) * 360 * 16)));
}

CatalogCardPortrait::CatalogCardPortrait(const std::optional<QString> &url, QString fallbackGlyph, QWidget *parent)
    : QWidget(parent), _fallbackGlyph(std::move(fallbackGlyph))
{
    setObjectName(QStringLiteral("CatalogCardPortrait"));
    setFixedSize(kSize, kSize);
    if (!isWebPortrait(url))
        return;
    QPointer<CatalogCardPortrait> self(this);
    // The load asks for device pixels: a ratio of 1.5 requests 84 × 84.
    const qreal ratio = devicePixelRatioF();
    startDetached(loadCatalogPortrait(self, *url, QSize(kSize, kSize) * ratio, [self](QImage image) {
        if (!self)
            return;
        // The picture is scaled to cover a square of twice the widget's size, then the overhang is
        // cropped evenly: 300 × 200 becomes 168 × 112, and the 112 × 112 copy starts at x = 28.
        const QImage scaled = image.scaled(kSize * 2, kSize * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        self->_image = scaled.copy((scaled.width() - kSize * 2) / 2, (scaled.height() - kSize * 2) / 2, kSize * 2, kSize * 2);
        self->update();
    }));
}

void CatalogCardPortrait::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    painter.setClipPath(clip);
    if (!_image.isNull()) {
        painter.drawImage(QRectF(rect()), _image);
        return;
    }
    painter.fillRect(rect(), AppColors::surfaceLight());
    paintIcon(painter, QRectF(rect()), _fallbackGlyph, std::nullopt, AppColors::primary(), 28);
}

CatalogDownloadButton::CatalogDownloadButton(bool update, std::function<void()> onTap, QWidget *parent)
    : IconLabelSurface(update ? QStringLiteral("refresh") : QStringLiteral("download"),
                       update ? QStringLiteral("Update") : QStringLiteral("Download"), std::move(onTap), parent)
{
    setObjectName(QStringLiteral("CatalogDownloadButton"));
    setFixedSize(sizeHint());
}

QSize CatalogDownloadButton::sizeHint() const
{
    // Padding, icon, gap and padding add 16 + 18 + 8 + 16 = 58 to the label's width, which is
    // rounded up: 70.2 gives 71 + 58 = 129. paintEvent places the icon and text by the same
    // numbers and font, so they must change together.
    return {int(std::ceil(QFontMetricsF(kitFont(14, 600)).horizontalAdvance(label()))) + 16 + 18 + 8 + 16, 38};
}

void CatalogDownloadButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool enabled = isEnabled();
    QColor fill = AppColors::primary();
    QColor ink = AppColors::background();
    if (!enabled) {
        fill.setAlphaF(0.5);
        ink.setAlphaF(0.7);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(isPressed() ? fill.darker(110) : fill);
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    paintIcon(painter, QRectF(16, (height() - 18) / 2.0, 18, 18), icon(), std::nullopt, ink, 18);
    painter.setPen(ink);
    painter.setFont(kitFont(14, 600));
    painter.drawText(QRectF(16 + 18 + 8, 0, width() - 42, height()), Qt::AlignLeft | Qt::AlignVCenter, label());
}

bool drawsAlike(const CatalogCardState &a, const CatalogCardState &b)
{
    // Callbacks cannot be compared, so only their presence counts; a card kept because the states
    // are alike also keeps its earlier callbacks. Progress is compared exactly, so even a small
    // step makes the states differ.
    return a.entry == b.entry && a.installed == b.installed && a.updateAvailable == b.updateAvailable
        && a.downloading == b.downloading && a.progress == b.progress && a.removing == b.removing
        && a.correctedAt == b.correctedAt && a.correctedParagraphs == b.correctedParagraphs
        && bool(a.onDownload) == bool(b.onDownload) && bool(a.onRemove) == bool(b.onRemove)
        && bool(a.onOpen) == bool(b.onOpen);
}

CatalogCard::CatalogCard(CatalogCardState state, QWidget *parent) : QWidget(parent), _state(std::move(state))
{
    setObjectName(QStringLiteral("CatalogCard:") + _state.entry.id);
    auto *face = new DecoratedBox([] { return stainedGlassCardDecoration(kCatalogCardRadius); });
    auto *row = paddedRow(face, QMargins(16, 16, 16, 16), 14);
    _portrait = new CatalogCardPortrait(_state.entry.portraitUrl);
    row->addWidget(_portrait, 0, Qt::AlignTop);

    auto *column = flushColumn(nullptr, 4);
    // Refers to the member, since the constructor's parameter has already been moved from.
    const CatalogEntry &entry = _state.entry;
    column->addWidget(new KitText(entry.author, {.font = kitFont(16, 700)}));
    column->addWidget(new KitText(entry.period ? entry.category + QStringLiteral(" · ") + *entry.period : entry.category,
                                  {.font = kitFont(13), .colour = &AppColors::textMuted}));
    if (entry.description && !entry.description->isEmpty())
        column->addWidget(new KitText(*entry.description,
                                      {.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 2}));
    if (entry.fileSizeBytes)
        column->addWidget(new KitText(formatByteSize(*entry.fileSizeBytes),
                                      {.font = kitFont(12), .colour = &AppColors::textMuted}));
    // The date alone decides whether the note appears; a missing paragraph count is passed as 0.
    if (_state.correctedAt) {
        _note = new CatalogUpdatedNote(*_state.correctedAt, _state.correctedParagraphs.value_or(0));
        column->addWidget(_note);
    }
    if (_state.onOpen)
        column->addWidget(new CatalogOpenAction(QStringLiteral("Browse commentary")), 0, Qt::AlignLeft);
    column->addWidget(_action(), 0, Qt::AlignRight);
    row->addLayout(column, 1);

    auto *layout = flushColumn(this);
    // The tap callback belongs to the surface around the whole face; the browse action above gets
    // only its label. Without onOpen the face goes in bare and openSurface stays null.
    if (_state.onOpen) {
        _open = new InteractiveCard(face, _state.onOpen, CornerRadii::all(kCatalogCardRadius));
        layout->addWidget(_open);
    } else {
        layout->addWidget(face);
    }
}

// Running work is tested first, so no button or badge is offered during a download or removal.
// Each branch sets only its own members, and showsProgress, installedBadge and downloadButton
// report the card's condition from them.
QWidget *CatalogCard::_action()
{
    if (_state.downloading || _state.removing) {
        // At 0 there is no fraction to draw, so the LoadingRing is used; at 0.4 the arc covers 144
        // degrees.
        if (_state.progress > 0)
            _ring = new CatalogProgressRing(_state.progress);
        else
            _ring = new LoadingRing(nullptr, kCatalogRingSize, 2);
        _ring->setFixedSize(kCatalogRingSize, kCatalogRingSize);
        return _ring;
    }
    if (_state.installed && !_state.updateAvailable) {
        _badge = new CatalogInstalledBadge(_state.onRemove);
        return _badge;
    }
    auto *box = new QWidget;
    auto *wrap = new WrapLayout(4, 4, Qt::AlignRight, box);
    wrap->setContentsMargins(0, 0, 0, 0);
    _download = new CatalogDownloadButton(_state.updateAvailable, _state.onDownload);
    wrap->addWidget(_download);
    // An installed commentary with an update does not reach the badge above, so its removal is
    // offered here, beside "Update".
    if (_state.updateAvailable && _state.onRemove) {
        auto *remove = new PaintedIconButton(QSize(38, 38),
                                             {.icon = QStringLiteral("delete_outline"), .iconSize = 22,
                                              .iconColour = AppColors::textMuted()},
                                             _state.onRemove);
        remove->setTip(QStringLiteral("Remove from device"));
        _delete = remove;
        wrap->addWidget(remove);
    }
    return box;
}

QString CatalogCard::actionLabel() const { return _download ? _download->label() : QString(); }

QString CatalogCard::noteText() const
{
    const auto *note = qobject_cast<CatalogUpdatedNote *>(_note);
    return note ? note->text() : QString();
}

} // namespace lectorio
