/*
 * Loads a plate's thumbnail through detached coroutines and paints it, or a placeholder, in a
 * widget. _resolve starts each lookup under a new generation number, _load awaits the sources, and
 * _finish is the one place that leaves the loading state and emits stateChanged. A result carrying
 * an older generation is dropped, so replacing the plate during a load cannot bring back the
 * earlier picture.
 */
#include "features/plates/presentation/widgets/plate_thumb.h"

#include "platform/regular_file.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_pack_paths.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/downloads/binary_download_client.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

namespace {

constexpr double kPlaceholderIcon = 22;

std::optional<QImage> decodedPlate(const QByteArray &bytes)
{
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return std::nullopt;
    return image;
}

// Sets found once the pack lookup has answered, before the file is read, so a file that is present
// but too large or undecodable still counts as found. The pointer must outlive the wait; _load
// points it at a local in its own coroutine frame.
QCoro::Task<std::optional<QImage>> installedPlateImage(QString path, bool *found)
{
    const std::optional<QString> file = co_await AssetPacks::installedFile(path);
    *found = file.has_value();
    if (!file)
        co_return std::nullopt;
    const std::optional<QByteArray> bytes = readRegularFile(*file, kMaxPlateImageBytes);
    if (!bytes)
        co_return std::nullopt;
    co_return decodedPlate(*bytes);
}

QCoro::Task<std::optional<QImage>> publicPlateImage(QString path)
{
    const std::optional<AssetPack> pack = packById(QStringLiteral("plates"));
    if (!pack)
        co_return std::nullopt;
    try {
        co_return decodedPlate(co_await BinaryDownloadClient::readBytes(AssetPackDownloader::publicUrl(*pack, path), {},
                                                                        kMaxPlateImageBytes));
    } catch (...) {
        // Any failed download ends as no image, which _finish turns into the failed state; nothing
        // is thrown into the detached task.
        co_return std::nullopt;
    }
}

} // namespace

PlateThumb::PlateThumb(PlateEntry plate, int height, PlateFit fit, QWidget *placeholder, QWidget *parent)
    : QWidget(parent), _plate(std::move(plate)), _fit(fit), _placeholder(placeholder)
{
    setObjectName(QStringLiteral("PlateThumb"));
    if (height > 0) {
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // The placeholder becomes a child, so it is deleted with the thumbnail. Reparenting hides it,
    // and _resolve shows it again through _syncPlaceholder.
    if (_placeholder)
        _placeholder->setParent(this);
    _resolve();
}

void PlateThumb::setPlate(PlateEntry plate)
{
    // Compared before the move replaces the plate. An equal path keeps the current state, so a
    // failed thumbnail is not tried again this way.
    const bool samePath = plate.thumbAsset() == _path;
    _plate = std::move(plate);
    if (!samePath)
        _resolve();
}

void PlateThumb::_resolve()
{
    _path = _plate.thumbAsset();
    _image = QImage();
    _origin = Origin::none;
    const int generation = ++_generation;
    // A refused path fails at once, without counting as a lookup. From the constructor this emits
    // stateChanged before anyone can connect, so owners should also read state().
    if (_path.isEmpty() || !isContainedAssetPath(_path)) {
        _finish(generation, std::nullopt, Origin::none);
        return;
    }
    _state = State::loading;
    ++_lookups;
    _syncPlaceholder();
    update();
    startDetached(_load(this, _path, generation));
}

// Static with a guarded pointer because the widget may be deleted during either wait; path and
// generation are copies held by the coroutine.
QCoro::Task<> PlateThumb::_load(QPointer<PlateThumb> self, QString path, int generation)
{
    bool installed = false;
    std::optional<QImage> image = co_await installedPlateImage(path, &installed);
    if (!self || self->_generation != generation)
        co_return;
    // An installed file that failed to decode ends here as failed, without a download.
    if (installed) {
        self->_finish(generation, std::move(image), Origin::installed);
        co_return;
    }
    image = co_await publicPlateImage(path);
    if (self)
        self->_finish(generation, std::move(image), Origin::publicStorage);
}

void PlateThumb::_finish(int generation, std::optional<QImage> image, Origin origin)
{
    if (generation != _generation)
        return;
    _state = image ? State::shown : State::failed;
    _origin = image ? origin : Origin::none;
    _image = image.value_or(QImage());
    _syncPlaceholder();
    update();
    Q_EMIT stateChanged();
}

void PlateThumb::_syncPlaceholder()
{
    if (!_placeholder)
        return;
    _placeholder->setGeometry(rect());
    _placeholder->setVisible(_state != State::shown);
}

void PlateThumb::resizeEvent(QResizeEvent *) { _syncPlaceholder(); }

// A 400 by 300 picture in a 200 by 200 area becomes 200 by 150 at y 25 for contain, and about 267
// by 200 at x -33 for cover, spilling over both sides. An empty picture or area returns the area
// itself.
QRectF PlateThumb::pictureBox(QSizeF picture, const QRectF &area, PlateFit fit)
{
    if (picture.isEmpty() || area.isEmpty())
        return area;
    const QSizeF scaled =
        picture.scaled(area.size(), fit == PlateFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return {area.center().x() - scaled.width() / 2, area.center().y() - scaled.height() / 2, scaled.width(),
            scaled.height()};
}

void PlateThumb::paintPlaceholder(QPainter &painter, const QRectF &area, bool failed)
{
    painter.fillRect(area, AppColors::surfaceLight());
    const QRectF icon(area.center().x() - kPlaceholderIcon / 2, area.center().y() - kPlaceholderIcon / 2,
                      kPlaceholderIcon, kPlaceholderIcon);
    paintIcon(painter, icon, failed ? QStringLiteral("hide_image_outlined") : QStringLiteral("image_outlined"),
              std::nullopt, AppColors::textMuted(), kPlaceholderIcon);
}

void PlateThumb::setTopCornerRadius(double radius)
{
    _topRadius = radius;
    update();
}

void PlateThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_topRadius > 0) {
        QPainterPath clip;
        // The rounded rectangle reaches one radius below the widget, so its lower corners fall
        // outside and only the top ones look round.
        clip.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, _topRadius), _topRadius, _topRadius);
        painter.setClipPath(clip);
    }
    if (_state != State::shown) {
        if (!_placeholder)
            paintPlaceholder(painter, rect(), _state == State::failed);
        return;
    }
    // Cuts off what a cover fit spills over; intersecting keeps the rounded clip set above.
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.drawImage(pictureBox(_image.size(), rect(), _fit), _image);
}

} // namespace lectorio
