/*
 * Paints the parts a path tile is assembled from; the card face also serves other path cards. Each
 * part keeps the state given at construction and draws itself from it, with no setters to change
 * it afterwards. The pill and the chips measure their text in the size hint and draw it with the
 * same font, so the two must change together. The rail instead takes its height from the row and
 * centres its dot in it.
 */
#include "features/paths/presentation/widgets/path_tile_parts.h"

#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {
namespace {

constexpr double kRailDot = 26;

// A kind chip: its label in upper case, white at 85 % on white at 12 %.
class PathKindChip final : public QWidget {
public:
    // The upper-cased text is what is stored, so label() and PathKindChips::labels() return
    // capitals too.
    PathKindChip(QString label, QWidget *parent) : QWidget(parent), _label(std::move(label).toUpper())
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetrics metrics(chipFont());
        // The text is centred, so the 14 px become 7 px of room on each side.
        return {metrics.horizontalAdvance(_label) + 14, 20};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(Qt::white, 0.12));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
        painter.setPen(withAlpha(Qt::white, 0.85));
        painter.setFont(chipFont());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    static QFont chipFont() { return kitFont(9.5, QFont::Bold, 0.6); }
    QString _label;
};

} // namespace

PathRail::PathRail(PathRailState state, QWidget *parent) : QWidget(parent), _state(std::move(state))
{
    // One pixel wider than the 26 px dot on either side. The height is left free, so the
    // connectors can span the whole tile.
    setFixedWidth(28);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

// With path 1 done and path 2 active, tile 2 lights its upper connector while tile 1, whose next
// path is not complete, leaves its lower one grey. The green thus begins at the active tile's
// upper edge.
bool PathRail::upperLit() const { return (_state.done || _state.active) && _state.previousComplete; }

bool PathRail::lowerLit() const { return _state.done && _state.nextComplete; }

void PathRail::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double cx = width() / 2.0;
    // At a height of 60 the dot spans 17 to 43, leaving 17 px for each connector.
    const QRectF dot(cx - kRailDot / 2, (height() - kRailDot) / 2, kRailDot, kRailDot);
    const auto connector = [&](double top, double bottom, bool lit) {
        const double w = lit ? 3 : 2;
        painter.fillRect(QRectF(cx - w / 2, top, w, bottom - top),
                         lit ? QColor::fromRgba(kPathsDoneGreen) : AppColors::border());
    };
    // The first tile has nothing above it and the last nothing below, so the line ends at their
    // dots. Elsewhere the connectors run to the widget's edge, where those of stacked tiles meet.
    if (!_state.first)
        connector(0, dot.top(), upperLit());
    if (!_state.last)
        connector(dot.bottom(), height(), lowerLit());
    // The pen is 2 px wide and centred on the outline, so a 1 px inset keeps the ring within the
    // dot.
    const QRectF ring = dot.adjusted(1, 1, -1, -1);
    // Done wins if both flags are set; a path that is neither done nor active gets the lock.
    if (_state.done) {
        painter.setPen(QPen(QColor::fromRgba(kPathsDoneGreen), 2));
        painter.setBrush(QColor::fromRgba(kPathsDoneGreen));
        painter.drawEllipse(ring);
        paintIcon(painter, dot, QStringLiteral("check"), std::nullopt, Qt::white, 16);
    } else if (_state.active) {
        painter.setPen(QPen(_state.tint, 2));
        painter.setBrush(AppColors::surface());
        painter.drawEllipse(ring);
    } else {
        painter.setPen(QPen(AppColors::border(), 2));
        painter.setBrush(AppColors::surface());
        painter.drawEllipse(ring);
        paintIcon(painter, dot, QStringLiteral("lock"), std::nullopt, AppColors::textMuted(), 13);
    }
}

PathStartPill::PathStartPill(QString label, QColor tint, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _tint(std::move(tint))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PathStartPill::sizeHint() const
{
    const QFontMetrics metrics(kitFont(12.5, QFont::Bold));
    // The 46 px cover the text's insets of 14 and 30, the half pixel taken off each side of the
    // box, and 1 px to spare. Changing the insets in paintEvent means changing this sum.
    return {metrics.horizontalAdvance(_label) + 46, 30};
}

void PathStartPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel inwards, the 1 px border falls on whole pixels and is not cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(Qt::white, 0.25), 1));
    painter.setBrush(withAlpha(_tint, 0.55));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(Qt::white);
    painter.setFont(kitFont(12.5, QFont::Bold));
    const QRectF text = box.adjusted(14, 0, -30, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, _label);
    // The 16 px arrow box begins 28 px before the right end. That leaves 12 px after it and 2 px
    // between it and the text area.
    paintIcon(painter, QRectF(box.right() - 28, (height() - 16) / 2.0, 16, 16), QStringLiteral("arrow_forward"),
              std::nullopt, Qt::white, 15);
}

PathKindChips::PathKindChips(const QList<PathQuestionKind> &kinds, QWidget *parent) : QWidget(parent)
{
    auto *layout = flushWrap(this, 6, 6);
    // A kind listed twice gets two chips. Each is a direct child of this widget, which labels()
    // relies on.
    for (const PathQuestionKind kind : kinds)
        layout->addWidget(new PathKindChip(pathQuestionKindLabel(int(kind)), this));
}

QStringList PathKindChips::labels() const
{
    QStringList out;
    // Children can be other objects than chips, so the cast filters them. It is a dynamic_cast
    // because the chip class has no Q_OBJECT for qobject_cast to use.
    for (const QObject *child : children())
        if (const auto *chip = dynamic_cast<const PathKindChip *>(child))
            out.append(chip->label());
    return out;
}

PathCardFace::PathCardFace(QColor tint, int number, bool active, QWidget *parent)
    : QWidget(parent), _tint(std::move(tint)), _glass(number * 3 + 7, _tint, std::nullopt), _active(active)
{
}

void PathCardFace::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    // The clip, opacity and shifted origin apply to the glass only. Without the restore the panel
    // and border would be faded and displaced as well.
    painter.save();
    painter.setClipPath(shape);
    painter.setOpacity(0.55);
    painter.translate(box.topLeft());
    _glass.paint(painter, box.size());
    painter.restore();
    QLinearGradient panel(box.topLeft(), box.bottomRight());
    const QColor base = pathPanel(_tint);
    // The panel thins from 94 % to 62 % towards the bottom right, where more of the glass shows
    // through.
    panel.setColorAt(0, withAlpha(base, 0.94));
    panel.setColorAt(1, withAlpha(base, 0.62));
    painter.fillPath(shape, panel);
    if (_active)
        painter.setPen(QPen(withAlpha(_tint, 0.85), 1.4));
    else
        painter.setPen(QPen(withAlpha(Qt::white, 0.10), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace lectorio
