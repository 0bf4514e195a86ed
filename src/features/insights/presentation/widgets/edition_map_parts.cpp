/*
 * Paints and lays out the small widgets that sit around an edition map, and prepares the family
 * map's graph before it is shared as constant. The chip hands its tap to the TapSurface base,
 * while the button wraps the callback it is given. The theme watch listens to its panel's events
 * and puts off the refresh; a refresh can then call replaceMapContent, which swaps the old content
 * for an empty column to fill.
 */
#include "features/insights/presentation/widgets/edition_map_parts.h"

#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// The map's camera frames a layout with a margin of its own, which the
// family layout's few hundred units leave crowded; spread out, it reads clearer.
constexpr double kEditionMapSpread = 3.0;
// Lifted toward the opening camera, an edition the map turns to is looked
// at from above the layout's plane, not along it.
constexpr double kEditionMapLift = 900.0;

constexpr double kChipHeight = 26;
constexpr double kChipDot = 7;

} // namespace

EditionMapChip::EditionMapChip(QString label, QColor colour, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _colour(std::move(colour))
{
    setObjectName(QStringLiteral("EditionMapChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The size is taken once, so _label must already be set, as the initialiser list ensures. The
    // label has no setter, so the width stays right.
    setFixedSize(sizeHint());
    setAccessibleName(_label);
}

QSize EditionMapChip::sizeHint() const
{
    // From left to right: 10 of inset, the dot of 7, a gap of 6, the text, then 12 of inset. A
    // text 50.2 wide gives 85.2, rounded up to 86 so that its last letter is not cut. The font
    // must be the one paintEvent sets.
    const double text = QFontMetricsF(kitFont(12, 600)).horizontalAdvance(_label);
    return {int(std::ceil(10 + kChipDot + 6 + text + 12)), int(kChipHeight)};
}

void EditionMapChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel in on each side, so that the one-pixel outline, which is centred on the path,
    // falls inside the widget and is not clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(_colour, 0.6), 1));
    painter.setBrush(AppColors::background());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_colour);
    painter.drawEllipse(QRectF(10, (height() - kChipDot) / 2, kChipDot, kChipDot));
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(12, 600));
    // The text starts at 23, the same inset, dot and gap that sizeHint adds up; change both
    // together.
    painter.drawText(QRectF(10 + kChipDot + 6, 0, width() - (10 + kChipDot + 6), height()), Qt::AlignVCenter | Qt::AlignLeft,
                     _label);
}

EditionMapLegend::EditionMapLegend(const QList<std::pair<QColor, QString>> &entries, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EditionMapLegend"));
    auto *wrap = new WrapLayout(12, 4, Qt::AlignLeft, this);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const auto &[colour, label] : entries) {
        auto *entry = new QWidget(this);
        auto *row = flushRow(entry, 5);
        row->addWidget(new ColourDot(colour, 8, entry), 0, Qt::AlignVCenter);
        row->addWidget(new KitText(label, {.font = kitFont(11.5), .colour = &AppColors::textSecondary, .wrap = false}, entry));
        wrap->addWidget(entry);
        _labels.append(label);
    }
}

// Works on its own copy of the graph. A node at (10, -5, 0) moves to (30, -15, 900): the lift is
// added after the spread and is not multiplied by it.
OrbitGraphPtr editionFamilyMapGraph(OrbitGraph graph)
{
    for (qsizetype i = 0; i < graph.nodes().size(); ++i) {
        const Vec3 at = graph.nodes().at(i).position;
        graph.setPosition(
            i, {at.x * kEditionMapSpread, at.y * kEditionMapSpread, at.z * kEditionMapSpread + kEditionMapLift});
    }
    return std::make_shared<const OrbitGraph>(std::move(graph));
}

QWidget *aboutEditionButton(const QString &editionId, const std::function<void(const QString &)> &openEdition)
{
    // Both captures are copies, since the button outlives the references passed in. An empty
    // callback makes the tap do nothing.
    auto *about = new OutlinedRunButton([openEdition, editionId] {
        if (openEdition)
            openEdition(editionId);
    });
    about->setFace(QStringLiteral("info"), QStringLiteral("About this edition"), true);
    // A card frame sets its action at the action's own width, which a stretching button lacks.
    about->setFixedWidth(230);
    return about;
}

QWidget *editionMapMeta(const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 0);
    column->addWidget(new KitText(text, {.font = kitFont(12.5), .colour = &AppColors::textMuted, .lineHeight = 1.4}, box));
    return box;
}

EditionMapThemeWatch::EditionMapThemeWatch(QWidget *panel, std::function<void()> refresh)
    : QObject(panel), _refresh(this, std::move(refresh))
{
    // The panel is also this object's parent, so the watch lives as long as the panel and the
    // caller need not keep or delete it.
    panel->installEventFilter(this);
}

bool EditionMapThemeWatch::eventFilter(QObject *watched, QEvent *event)
{
    const bool themeChange = event->type() == QEvent::PaletteChange ||
                             event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::StyleChange;
    // The refresh must not run here: it may delete children of the panel while Qt is still
    // delivering the event to them.
    if (themeChange)
        _refresh.schedule();
    // The event is noted but not consumed, so the panel still handles its own palette or style
    // change.
    return QObject::eventFilter(watched, event);
}

QWidget *replaceMapContent(QWidget *panel, QVBoxLayout *column, QWidget *previous)
{
    // The old content is hidden before the new is added, so the two do not show together while the
    // deletion is pending.
    hideAndDeleteLater(previous);
    auto *content = new QWidget(panel);
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    // The caller adds its widgets through this widget's layout and passes the widget back as
    // previous at the next rebuild.
    return content;
}

} // namespace lectorio
