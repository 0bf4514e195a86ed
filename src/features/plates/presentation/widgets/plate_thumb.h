#pragma once

// A plate's thumbnail: the installed "plates" pack's file, else the same path
// from the pack's public storage, with a placeholder while it loads and when
// it fails. The file lookup runs once per thumbnail path.

#include "models/commentary/plate_entry.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// The most a plate picture may hold, installed or fetched: what is larger shows the failed placeholder.
inline constexpr qint64 kMaxPlateImageBytes = 16 * 1024 * 1024;

enum class PlateFit { cover, contain };

class PlateThumb final : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, shown, failed };
    // Where the picture came from, for the views that explain it.
    enum class Origin { none, installed, publicStorage };

    // A height of 0 follows the layout (the viewer's page).
    PlateThumb(PlateEntry plate, int height, PlateFit fit, QWidget *placeholder = nullptr, QWidget *parent = nullptr);

    // Another plate: a new lookup only when its thumbnail path differs.
    void setPlate(PlateEntry plate);
    [[nodiscard]] const PlateEntry &plate() const { return _plate; }
    [[nodiscard]] State state() const { return _state; }
    [[nodiscard]] Origin origin() const { return _origin; }
    // Lookups started so far (the same path keeps its own).
    [[nodiscard]] int lookups() const { return _lookups; }
    [[nodiscard]] const QImage &image() const { return _image; }
    // Rounds the top corners (a card's picture).
    void setTopCornerRadius(double radius);
    // The box the picture fills within a rectangle, by the fit, centred.
    [[nodiscard]] static QRectF pictureBox(QSizeF picture, const QRectF &area, PlateFit fit);
    // Paints the placeholder: an outlined picture while loading, crossed out when failed.
    static void paintPlaceholder(QPainter &painter, const QRectF &area, bool failed);

Q_SIGNALS:
    void stateChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _resolve();
    static QCoro::Task<> _load(QPointer<PlateThumb> self, QString path, int generation);
    void _finish(int generation, std::optional<QImage> image, Origin origin);
    void _syncPlaceholder();

    PlateEntry _plate;
    PlateFit _fit;
    QPointer<QWidget> _placeholder;
    State _state = State::loading;
    Origin _origin = Origin::none;
    QImage _image;
    QString _path;
    int _generation = 0;
    int _lookups = 0;
    double _topRadius = 0;
};

} // namespace lectorio
