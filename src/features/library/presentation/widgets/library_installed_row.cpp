/*
 * Lays out an installed item as a clickable card with a picture, texts and either a spinner or
 * buttons, and arranges such rows for a section. A tap on the card and the "Open" button share
 * open(), while "Remove from device" first goes through the dialog in confirmRemove(). The picture
 * and the removal run as detached coroutines that hold the widget through a QPointer, since it can
 * vanish while they wait. linkTo() is the one change a built row takes in place.
 */
#include "features/library/presentation/widgets/library_installed_row.h"

#include "shared/widgets/catalog/library_remove_dialog.h"
#include "features/library/presentation/widgets/library_tile_grid.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kInstalledRowRadius = 12;
constexpr int kInstalledRowInset = 12;
constexpr int kInstalledRowBelow = 10;
constexpr int kInstalledRowButton = 36;
constexpr double kPictureRadius = 10;

// The button is created without a parent, so the caller has to put it into a layout, which gives
// it an owner.
PaintedIconButton *installedRowButton(const QString &icon, const QString &tip, std::function<void()> action)
{
    auto *button = new PaintedIconButton(QSize(kInstalledRowButton, kInstalledRowButton),
                                         {.icon = icon, .iconSize = 20, .iconColour = AppColors::textSecondary()},
                                         std::move(action));
    button->setTip(tip);
    return button;
}

} // namespace

InstalledRowPicture::InstalledRowPicture(QString icon, std::optional<QString> imagePath, QWidget *parent)
    : QWidget(parent), _icon(std::move(icon))
{
    setFixedSize(kSize, kSize);
    if (imagePath && !imagePath->trimmed().isEmpty()) {
        // Rounds the device pixel ratio up so the picture is never too coarse: at 1.25 the request
        // is 84 × 84 pixels for the 42-pixel square.
        const QSize pixels = QSize(kSize, kSize) * std::ceil(devicePixelRatioF());
        // A picture already kept is set at once, so the first paint shows it without the icon
        // flashing up before it.
        if (std::optional<QImage> kept = keptKitImage(*imagePath, pixels))
            _image = *kept;
        else
            startDetached(loadPicture(this, *imagePath, pixels));
    }
}

// On failure the image stays null and paintEvent() goes on drawing the icon. The widget is checked
// after the wait, before anything is stored in it.
QCoro::Task<> InstalledRowPicture::loadPicture(QPointer<InstalledRowPicture> self, QString path, QSize pixels)
{
    const std::optional<QImage> image = co_await loadKitImage(path, pixels);
    if (!self || !image)
        co_return;
    self->_image = *image;
    self->update();
}

void InstalledRowPicture::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The image can hold more pixels than the square has, and smooth scaling keeps it from looking
    // jagged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, kSize, kSize);
    QPainterPath shape;
    shape.addRoundedRect(box, kPictureRadius, kPictureRadius);
    // The image is scaled to fill the whole square, so its proportions must already be right when
    // it gets here. The clip rounds its corners like those of the icon's background.
    if (!_image.isNull()) {
        painter.setClipPath(shape);
        painter.drawImage(box, _image);
        return;
    }
    painter.fillPath(shape, AppColors::surfaceLight());
    // Insets of 10 on each side leave 42 - 20 = 22 pixels, the icon size passed along.
    paintIcon(painter, box.adjusted(10, 10, -10, -10), _icon, std::nullopt, AppColors::primary(), 22);
}

LibraryInstalledRow::LibraryInstalledRow(LibraryInstalledRowData data, bool busy, std::function<void()> onOpen,
                                         std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), _data(std::move(data)), _busy(busy), _onOpen(std::move(onOpen)), _onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("LibraryInstalledRow:") + _data.key.id);
    auto *face = new DecoratedBox([] { return stainedGlassCardDecoration(kInstalledRowRadius, AppColors::borderLight()); });
    auto *row = paddedRow(face, QMargins(kInstalledRowInset, kInstalledRowInset, kInstalledRowInset, kInstalledRowInset), 12);
    // Kept so that linkTo() can insert a button into the finished row.
    _line = row;
    _picture = new InstalledRowPicture(_data.icon, _data.imagePath);
    row->addWidget(_picture, 0, Qt::AlignTop);

    auto *texts = flushColumn(nullptr, 4);
    texts->addWidget(new KitText(_data.title, {.font = kitFont(15, 700), .maxLines = 2}));
    texts->addWidget(new KitText(_data.subtitle, {.font = kitFont(13), .colour = &AppColors::textSecondary, .wrap = false}));
    texts->addWidget(new KitText(_data.status, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    texts->addStretch(1);
    // The stretch gives the texts all spare width, which pushes the spinner or buttons to the far
    // edge.
    row->addLayout(texts, 1);

    QPointer<LibraryInstalledRow> self(this);
    // Only the buttons depend on busy: a tap on the card still opens the item while a removal
    // runs.
    if (_busy) {
        _spinner = new LoadingRing(nullptr, 18, 2);
        _spinner->setFixedSize(18, 18);
        row->addWidget(_spinner, 0, Qt::AlignVCenter);
    } else {
        if (_data.showOpenButton)
            row->addWidget(_openButton(), 0, Qt::AlignVCenter);
        // An empty callback means no button at all, not a disabled one, so removeButton() returns
        // null then, as it does for a busy row.
        if (_onRemove) {
            _remove = installedRowButton(QStringLiteral("delete_outline"), QStringLiteral("Remove from device"), [self] {
                if (self)
                    startDetached(confirmRemove(self));
            });
            row->addWidget(_remove, 0, Qt::AlignVCenter);
        }
    }

    _card = new InteractiveCard(face, [self] {
        if (self)
            self->open();
    }, CornerRadii::all(kInstalledRowRadius));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kCardShadowBleed);
    layout->addWidget(_card);
}

void LibraryInstalledRow::open() const
{
    if (_onOpen)
        _onOpen();
}

// Creates a new button on each call and overwrites _open, so it may run only once per row;
// linkTo() checks _open for that reason.
PaintedIconButton *LibraryInstalledRow::_openButton()
{
    QPointer<LibraryInstalledRow> self(this);
    _open = installedRowButton(QStringLiteral("open_in_new"), QStringLiteral("Open"), [self] {
        if (self)
            self->open();
    });
    return _open;
}

// Replaces the location in data() but leaves the tap callback as it was. A second call finds the
// button already offered and only updates the location.
void LibraryInstalledRow::linkTo(const QString &location)
{
    _data.openLocation = location;
    const bool offered = _data.showOpenButton;
    _data.showOpenButton = true;
    // A busy row shows its spinner and no buttons.
    if (offered || _busy || _open)
        return;
    // With picture, texts and "Remove from device" in the row, the button goes in at index 2 and
    // the remove button moves to 3; without a remove button it is appended.
    const int at = _remove ? _line->indexOf(_remove) : _line->count();
    _line->insertWidget(at, _openButton(), 0, Qt::AlignVCenter);
    // Tabbed to before "Remove from device", as a row built with it.
    if (_remove && _remove->previousInFocusChain() != _open) {
        // A button added later would otherwise come after the existing ones in the tab order.
        // Linking the remove button's predecessor to it first, then it to the remove button, puts
        // it between the two.
        QWidget::setTabOrder(_remove->previousInFocusChain(), _open);
        QWidget::setTabOrder(_open, _remove);
    }
}

// Static and guarded because the row can be destroyed while the dialog is open. The title is read
// before the wait, when the caller has just checked the row.
QCoro::Task<> LibraryInstalledRow::confirmRemove(QPointer<LibraryInstalledRow> self)
{
    const bool yes = co_await confirmRemoveFromDevice(self.get(), self->_data.title);
    if (!yes || !self || !self->_onRemove)
        co_return;
    // The removal reports through its own callback; this row may be rebuilt meanwhile.
    std::function<void()> remove = self->_onRemove;
    // Called through a local copy, so the function object stays alive even if the call destroys
    // the row that owned it.
    remove();
}

// Rows become tiles in the order given, and an empty list gives an empty grid. The single column
// needs no gap between columns, hence 0, and puts 10 pixels below each row.
QWidget *installedRowsLayout(bool desktop, const QList<LibraryInstalledRow *> &rows)
{
    LibraryTileGrid::Rule rule =
        desktop ? LibraryTileGrid::boundedTiles(kInstalledTileMaxWidth, kInstalledTileMaxHeight, kInstalledTileGap)
                : LibraryTileGrid::columns([](int) { return 1; }, 0, kInstalledRowBelow);
    // Matches the margin each row leaves around its card, so the two must stay the same constant.
    rule.bleed = kCardShadowBleed;
    auto *grid = new LibraryTileGrid(std::move(rule));
    grid->setObjectName(desktop ? QStringLiteral("InstalledRowsGrid") : QStringLiteral("InstalledRowsColumn"));
    for (LibraryInstalledRow *row : rows)
        grid->addTile(row);
    return grid;
}

} // namespace lectorio
