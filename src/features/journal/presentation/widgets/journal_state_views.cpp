/*
 * Lays out the notices shown in place of an entry's content and runs a small image viewer. The
 * notices share one helper that centres a column, and they hand their callbacks on to buttons,
 * which call them when tapped. An empty retry callback is how a caller leaves that button out. The
 * drawing view works differently: it holds a zoom and a pan offset, changes them on wheel and
 * drag, and derives the image's rectangle from them at each paint.
 */
#include "features/journal/presentation/widgets/journal_state_views.h"

#include "features/journal/application/journal_card_text.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Returns a function instead of a colour, so the palette is read whenever the role is called and
// not once at construction.
ColourRole journalStateSecondary()
{
    return [] { return AppColors::textSecondary(); };
}

KitText *journalStateLine(const QString &text, QFont font, ColourRole colour = {})
{
    return new KitText(text, {.font = std::move(font), .colour = std::move(colour), .lineHeight = 1.4,
                              .alignment = Qt::AlignHCenter | Qt::AlignTop});
}

// A centred column in the middle of the space given.
QVBoxLayout *journalCentredColumn(QWidget *view, int inset)
{
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(inset, inset, inset, inset);
    // Equal stretches above and below keep the column vertically centred. The column already
    // belongs to the view's layout when it is returned, so callers just add rows.
    outer->addStretch(1);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    outer->addLayout(column);
    outer->addStretch(1);
    return column;
}

} // namespace

// Name and accessible name are read from _label because the parameter has already been moved from.
// The fixed policy holds the button to its size hint unless a layout or caller overrides it.
JournalStateButton::JournalStateButton(QString label, std::optional<QString> icon, bool filled,
                                       std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _icon(std::move(icon)), _filled(filled)
{
    setObjectName(QStringLiteral("journal-state-") + _label);
    setAccessibleName(_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize JournalStateButton::sizeHint() const
{
    // The 40 is 20 pixels of padding on each side, and an icon adds 24. A text 38.2 wide with an
    // icon gives 102.2, rounded up to 103.
    const double text = QFontMetricsF(kitFont(14, 600)).horizontalAdvance(_label);
    return {int(std::ceil(text + 40 + (_icon ? 24 : 0))), 40};
}

void JournalStateButton::pressChanged(bool) { update(); }

void JournalStateButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half pixel inset keeps the one pixel outline inside the widget. Radius 20 is half the
    // hinted height of 40, which makes the ends round.
    const QPainterPath shape = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(20));
    const QColor ink = _filled ? QColor(Qt::white) : AppColors::primary();
    if (_filled)
        painter.fillPath(shape, AppColors::primary());
    else
        painter.strokePath(shape, QPen(AppColors::border(), 1));
    if (isPressed())
        painter.fillPath(shape, withAlpha(_filled ? QColor(Qt::white) : AppColors::primary(), 0.12));
    // Stretched past its own size (a full-width button), the face stays centred.
    double left = 20 + std::max(0.0, (width() - sizeHint().width()) / 2.0);
    // In a button at its own size left is 20: the icon spans 18 to 36 and the text starts at 42.
    // Without an icon the text starts at 20.
    if (_icon) {
        paintIcon(painter, QRectF(left - 2, (height() - 18) / 2.0, 18, 18), *_icon, std::nullopt, ink, 18);
        left += 22;
    }
    painter.setFont(kitFont(14, 600));
    painter.setPen(ink);
    painter.drawText(QRectF(left, 0, width() - left - 16, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

// Delete is present in every message, while Retry depends on its callback. The optional widget
// below gets the column's full width, unlike the icon, which is centred at its own size.
JournalMessageView::JournalMessageView(const QString &icon, const QString &title, const QString &message,
                                       std::function<void()> onRetry, std::function<void()> onDelete, QWidget *below,
                                       QWidget *parent)
    : QWidget(parent), _message(message)
{
    setObjectName(QStringLiteral("JournalMessageView"));
    QVBoxLayout *column = journalCentredColumn(this, 28);
    column->addWidget(new KitIcon(icon, 44, journalStateSecondary()), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(journalStateLine(title, kitFont(18, 700)));
    column->addSpacing(8);
    column->addWidget(journalStateLine(message, kitFont(14), journalStateSecondary()));
    if (below) {
        column->addSpacing(20);
        column->addWidget(below);
    }
    column->addSpacing(24);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The callback is tested before it is moved into the button; an empty one leaves out both the
    // button and its gap.
    if (onRetry) {
        _buttons.append(new JournalStateButton(QStringLiteral("Retry"), QStringLiteral("refresh"), true, std::move(onRetry)));
        row->addWidget(_buttons.last());
        row->addSpacing(12);
    }
    _buttons.append(new JournalStateButton(QStringLiteral("Delete"), std::nullopt, false, std::move(onDelete)));
    row->addWidget(_buttons.last());
    row->addStretch(1);
    column->addLayout(row);
}

QStringList JournalMessageView::actions() const
{
    QStringList labels;
    for (const JournalStateButton *button : _buttons)
        labels.append(button->label());
    return labels;
}

// Matches the exact label and returns null when that button was not offered, so asking for "Retry"
// on an entry without a link needs a null check.
JournalStateButton *JournalMessageView::button(const QString &label) const
{
    for (JournalStateButton *button : _buttons)
        if (button->label() == label)
            return button;
    return nullptr;
}

JournalMessageView *journalFailedView(const JournalEntry &entry, std::function<void()> onRetry,
                                      std::function<void()> onDelete)
{
    // The link test comes first because sourceUrl is dereferenced only when it passes. A linked
    // video gets the watch bar and Retry, another linked entry just Retry, and an unlinked one
    // neither.
    const bool linked = journalHasSourceLink(entry);
    QWidget *below = linked && entry.kind == JournalEntryKind::youtube
                         ? new JournalWatchInstead(*entry.sourceUrl, QStringLiteral("You can still watch the video."))
                         : nullptr;
    return new JournalMessageView(QStringLiteral("error_outline"), QStringLiteral("Couldn't summarize this"),
                                  journalFailedMessage(entry), linked ? std::move(onRetry) : std::function<void()>(),
                                  std::move(onDelete), below);
}

// The button starts without a parent; adding it to the column gives it to this view.
JournalLockedView::JournalLockedView(std::function<void()> onUnlock, QWidget *parent)
    : QWidget(parent), _unlock(new JournalStateButton(QStringLiteral("Unlock"), std::nullopt, true, std::move(onUnlock)))
{
    setObjectName(QStringLiteral("JournalLockedView"));
    QVBoxLayout *column = journalCentredColumn(this, 24);
    column->addWidget(new KitIcon(QStringLiteral("lock_outline"), 44, journalStateSecondary()), 0, Qt::AlignHCenter);
    column->addSpacing(14);
    column->addWidget(journalStateLine(QStringLiteral("This entry is locked."), kitFont(16, 600)));
    column->addSpacing(16);
    column->addWidget(_unlock, 0, Qt::AlignHCenter);
}

JournalProcessingView::JournalProcessingView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalProcessingView"));
    QVBoxLayout *column = journalCentredColumn(this, 24);
    column->addWidget(new LoadingRing(nullptr, 32, 3), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(journalStateLine(QStringLiteral("Transcribing & summarizing\u2026"), kitFont(16, 600)));
    column->addSpacing(6);
    column->addWidget(journalStateLine(QStringLiteral("This can take a minute for longer sermons."), kitFont(13),
                                       journalStateSecondary()));
}

JournalNotFoundView::JournalNotFoundView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalNotFoundView"));
    journalCentredColumn(this, 24)->addWidget(journalStateLine(QStringLiteral("Entry not found."), kitFont(15)));
}

// The file is read once, here. A null image, whether the file is absent or cannot be decoded,
// shows the notice and turns off painting, wheel zoom and dragging.
JournalDrawingView::JournalDrawingView(const QString &imagePath, QWidget *parent) : QWidget(parent), _image(imagePath)
{
    setObjectName(QStringLiteral("JournalDrawingView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (_image.isNull()) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->addWidget(new KitText(QStringLiteral("The drawing file is missing."),
                                      {.font = kitFont(14), .colour = [] { return AppColors::textMuted(); }}));
        column->addStretch(1);
    }
}

// The margins are 16 at the sides, 4 above and 12 below, so a view of 400 × 616 leaves 368 × 600.
QRectF JournalDrawingView::viewerRect() const { return QRectF(rect()).adjusted(16, 4, -16, -12); }

// Zoom 1 means the whole image just fits. An 800 × 600 image in a 368 × 600 viewer becomes 368 ×
// 276, and at zoom 2 it is 736 × 552, still centred on the viewer's middle plus the pan.
QRectF JournalDrawingView::fittedRect() const
{
    const QRectF viewer = viewerRect();
    const QSizeF fitted = QSizeF(_image.size()).scaled(viewer.size(), Qt::KeepAspectRatio) * _zoom;
    const QPointF centre = viewer.center() + _pan;
    return QRectF(centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted.width(), fitted.height());
}

// Keeps the image point under the given position in place. With the centre at x 200, the pointer
// at 250 and zoom going from 1 to 2, the pan changes by -50: the centre moves to 150, and the
// point once 50 to its right is now 100 to its right, at 250 again.
void JournalDrawingView::zoomBy(double factor, QPointF around)
{
    const double next = std::clamp(_zoom * factor, 1.0, kMaxZoom);
    const QPointF centre = viewerRect().center() + _pan;
    // Uses the ratio to the old zoom, so it must run before _zoom is replaced. At either limit the
    // clamp makes that ratio 1 and the pan stays put.
    _pan += (centre - around) * (next / _zoom - 1);
    _zoom = next;
    // The clamp returns exactly 1 at the lower limit, so the comparison is reliable. Dropping the
    // pan recentres the fitted drawing.
    if (_zoom == 1)
        _pan = {};
    update();
}

void JournalDrawingView::paintEvent(QPaintEvent *)
{
    if (_image.isNull())
        return;
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF viewer = viewerRect();
    // The clip rounds the corners and cuts off whatever a zoomed or panned image pushes past the
    // viewer. White fills the bands beside the image and shows through its transparent pixels.
    painter.setClipPath(roundedPath(viewer, CornerRadii::all(16)));
    painter.fillRect(viewer, Qt::white);
    painter.drawImage(fittedRect(), _image);
}

void JournalDrawingView::wheelEvent(QWheelEvent *event)
{
    if (_image.isNull())
        return;
    // An exponent makes zooming symmetrical: a usual wheel notch of 120 multiplies by about 1.2,
    // and a notch back undoes it. Small touchpad steps add up to the same zoom as one large step,
    // as long as no limit is reached.
    zoomBy(std::pow(1.0015, event->angleDelta().y()), event->position());
    event->accept();
}

void JournalDrawingView::mousePressEvent(QMouseEvent *event) { _dragFrom = event->position(); }

void JournalDrawingView::mouseMoveEvent(QMouseEvent *event)
{
    // At zoom 1 the whole drawing is visible, so a drag does nothing.
    if (_image.isNull() || _zoom == 1 || !(event->buttons() & Qt::LeftButton))
        return;
    // Each move adds just the distance since the previous one, so the start point has to advance
    // too. A drag from 100 to 104 to 110 adds 4, then 6; with a fixed start it would add 4, then
    // 10.
    _pan += event->position() - _dragFrom;
    _dragFrom = event->position();
    update();
}

} // namespace lectorio
