/*
 * Builds one level of a journey as a column: a header strip over a fixed-height fill that holds
 * the node map and, when the spec has one, a plate with its credit. The constructor makes all
 * parts once from the spec; they are placed when the fill is resized and calls back into the band.
 * The circle's insets, the path's 34 px padding and the lead line lengths depend on each other, so
 * change them together.
 */
#include "features/paths/presentation/widgets/trivia_level_band.h"

#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/trivia_level_header.h"
#include "features/paths/presentation/widgets/trivia_level_path.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Reports its resizes so that the band can place two overlapping children that no layout manages.
class TriviaBandFill final : public QWidget {
public:
    TriviaBandFill(QColor colour, std::function<void(QWidget &)> onResize)
        : _colour(std::move(colour)), _onResize(std::move(onResize))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), _colour); }
    void resizeEvent(QResizeEvent *) override { _onResize(*this); }

private:
    QColor _colour;
    std::function<void(QWidget &)> _onResize;
};

// The plate in a circle with a faint white ring and a shadow under it.
class TriviaPlateCircle final : public QWidget {
public:
    TriviaPlateCircle(const PlateEntry &plate, double diameter)
        : _thumb(new PlateThumb(plate, int(diameter), PlateFit::cover, nullptr, this)), _diameter(diameter)
    {
        // The extra 24 px hold the shadow, whose largest ring ends 12 px below a circle that
        // starts at 8. A 183.04 px plate gives 184 + 24 = 208.
        const int side = int(std::ceil(diameter)) + 24;
        setFixedSize(side, side);
        _thumb->setGeometry(12, 8, int(std::ceil(diameter)), int(std::ceil(diameter)));
        _thumb->hide(); // painted here through the circle's clip
        // A hidden thumb shows no change of its own, so the circle repaints for it.
        connect(_thumb, &PlateThumb::stateChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QRectF circle(12, 8, _diameter, _diameter);
        painter.setPen(Qt::NoPen);
        // Six overlapping discs at 5 % black: the shadow is darkest inside and thins out over its
        // rim.
        for (int ring = 6; ring >= 1; --ring) {
            painter.setBrush(withAlpha(Qt::black, 0.35 / 7));
            painter.drawEllipse(circle.translated(0, 6).adjusted(-ring, -ring, ring, ring));
        }
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.save();
        painter.setClipPath(clip);
        painter.fillPath(clip, QColor(0, 0, 0, 60));
        if (!_thumb->image().isNull()) {
            const QSizeF picture = _thumb->image().size();
            // For a box 300 px high over a 200 px circle, 20 px are cut at the top and 80 at the
            // bottom.
            QRectF box = PlateThumb::pictureBox(picture, circle, PlateFit::cover);
            // Upper part of the picture: alignment (0, −0.6).
            box.moveTop(circle.top() - (box.height() - circle.height()) * 0.2);
            painter.drawImage(box, _thumb->image());
        } else {
            PlateThumb::paintPlaceholder(painter, circle, _thumb->state() == PlateThumb::State::failed);
        }
        // The clip must be gone before the ring is drawn, or it would cut off the outer half of
        // the 3 px stroke.
        painter.restore();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withAlpha(Qt::white, 0.28), 3));
        painter.drawEllipse(circle);
    }

private:
    PlateThumb *_thumb;
    double _diameter;
};

} // namespace

// The default height of 420 gives 352 × 0.52 = 183.04; 300 would give 120.64 and is raised to 140.
double TriviaLevelBand::plateDiameter(int bandHeight) { return std::clamp((bandHeight - 68) * 0.52, 140.0, 196.0); }

TriviaLevelBand::TriviaLevelBand(TriviaLevelBandSpec spec, const TriviaProgressStore &store, TriviaPlayAt onPlay,
                                 std::function<void()> onPlate, QWidget *parent)
    : QWidget(parent), _spec(std::move(spec))
{
    const QColor tint = pathTint(_spec.bookNumber);
    const QColor panel = pathPanel(tint);
    _header = new TriviaLevelHeader(_spec.chapters, _spec.level, _spec.title, panel, _spec.currentLevel);
    auto *column = flushColumn(this, 0);
    column->addWidget(_header);
    const bool odd = !mirrored();
    // The art is moved back by the circle's own inset, so that the circle, not its widget, stands
    // 20 px from the side and 14 px from the top: on the left for odd levels, on the right for
    // even ones. Either pointer can be null here, the art for good when there is no plate.
    auto *band = new TriviaBandFill(panel, [this, odd](QWidget &fill) {
        if (_pathView)
            _pathView->setGeometry(fill.rect());
        if (_artView)
            _artView->move(odd ? 20 - 12 : fill.width() - 20 - _artView->width() + 12, 14 - 8);
    });
    band->setFixedHeight(bandHeight());
    _artView = _art(band, std::move(onPlate));
    _pathView = _path(band, store, std::move(onPlay));
    column->addWidget(band);
}

QWidget *TriviaLevelBand::_art(QWidget *band, std::function<void()> onPlate)
{
    if (!_spec.plate)
        return nullptr;
    const double diameter = plateDiameter(bandHeight());
    auto *art = new QWidget(band);
    auto *column = flushColumn(art, 0);
    auto *bounce = new PressBounce(new TriviaPlateCircle(*_spec.plate, diameter), std::move(onPlate),
                                   {.pressedScale = 0.94, .hoverScale = 1.03});
    column->addWidget(bounce, 0, Qt::AlignHCenter);
    KitTextStyle credit{.font = kitFont(10.5, QFont::DemiBold),
                        .colour = [] { return withAlpha(Qt::white, 0.78); },
                        .maxLines = 1,
                        .alignment = Qt::AlignHCenter | Qt::AlignTop};
    auto *line = new KitText(_spec.plate->credit(), credit);
    line->setFixedWidth(int(diameter) + 24);
    column->addWidget(line);
    // As wide as the circle's widget, with 18 px more in height for the credit line.
    art->setFixedSize(int(std::ceil(diameter)) + 24, int(std::ceil(diameter)) + 24 + 18);
    art->setObjectName(QStringLiteral("TriviaLevelArt"));
    return art;
}

TriviaLevelPath *TriviaLevelBand::_path(QWidget *band, const TriviaProgressStore &store, TriviaPlayAt onPlay)
{
    const std::optional<int> current = _spec.currentLevel ? _spec.currentChapter : std::nullopt;
    // Top padding and inset add up to 34 either way (34 + 0 or 4 + 30), so the nodes start at the
    // same height with or without the bubble. Each lead line is as long as its padding and so ends
    // on the band's edge.
    const int inset = TriviaLevelPath::insetFor(_spec.chapters, current);
    auto *path = new TriviaLevelPath(_spec.chapters, _spec.bookId, pathTint(_spec.bookNumber), store, current,
                                     std::move(onPlay), mirrored(), _spec.level > 1 ? 34 - inset : 0,
                                     _spec.hasNext ? 34 : 0, band);
    // The path spans the band, so the nodes' bubbles and bursts are not cut at its edges.
    path->setPadding(34 - inset, 34, 22);
    return path;
}

} // namespace lectorio
