/*
 * Assembles the rows of a connections list from orbit nodes. The two rendering rows follow one
 * path: a content widget without a parent gets a column, a head line and any extras, then
 * connectionDotted takes it over and sets the node's dot beside it. Verse chips paint themselves;
 * the verse payload of their node decides at construction whether they can be tapped, and is
 * turned into a reader location when the tap comes.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_connections_rows.h"

#include "services/bible/reader/verse_landing_flash_query.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kDot = 8;
// The blank space above the circle makes the widget 8 by 13. It lowers the dot towards the middle
// of the first text line, since connectionDotted aligns the widget to the top.
constexpr int kDotTop = 5;
// Used for both measuring and painting a chip, which keeps its computed width true to the text
// drawn.
constexpr double kChipText = 11.5;

} // namespace

ConnectionDot::ConnectionDot(const OrbitNode &node, QWidget *parent) : QWidget(parent), _colour(orbitNodeColor(node))
{
    setFixedSize(kDot, kDot + kDotTop);
}

void ConnectionDot::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_colour);
    painter.drawEllipse(QRectF(0, kDotTop, kDot, kDot));
}

ConnectionSectionLabel::ConnectionSectionLabel(const QString &label, const QString &hint, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConnectionSectionLabel"));
    auto *row = paddedRow(this, QMargins(0, 6, 0, 2), 8);
    row->addWidget(new KitText(label, {.font = kitFont(11, 700, 0.6), .colour = &AppColors::textMuted, .wrap = false},
                               this),
                   0, Qt::AlignBottom);
    // The hint takes the spare width, so both texts stay together at the left.
    row->addWidget(new KitText(hint, {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false}, this), 1,
                   Qt::AlignBottom);
}

QWidget *connectionHeadLine(const OrbitNode &node, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = flushRow(line, 8);
    row->addWidget(new KitText(node.label, {.font = kitFont(14, 600), .wrap = false}, line), 1);
    if (!node.sublabel.isEmpty())
        row->addWidget(new KitText(node.sublabel, {.font = kitFont(11.5), .colour = &AppColors::textMuted, .wrap = false},
                                   line));
    return line;
}

// The content changes parent to the holder, which then owns it, so callers may create it without
// one. If no parent is passed for the holder, the caller must place it.
QWidget *connectionDotted(const OrbitNode &node, QWidget *content, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = paddedRow(holder, QMargins(0, 4, 0, 4), 10);
    row->addWidget(new ConnectionDot(node, holder), 0, Qt::AlignTop);
    content->setParent(holder);
    row->addWidget(content, 1);
    return holder;
}

std::optional<QString> ConnectionVerseChip::locationOf(const OrbitNode &node)
{
    const auto *verse = orbitPayloadAs<OrbitVersePayload>(node.payload);
    if (!verse)
        return std::nullopt;
    // A payload with bookId 43, chapter 3 and verse 16 gives "/bible?book=43&chapter=3&verse=16",
    // followed by the flash query.
    return QStringLiteral("/bible?book=%1&chapter=%2&verse=%3").arg(verse->bookId).arg(verse->chapter).arg(verse->verse) +
           verseLandingFlashQuery();
}

// The closure carries its own copy of the node because the base class is constructed before _node
// exists. The router is held by a guarded pointer, so a tap after its destruction returns early.
ConnectionVerseChip::ConnectionVerseChip(const OrbitNode &node, Router *router, QWidget *parent)
    : TapSurface(
          [node, router = QPointer<Router>(router)] {
              if (!router)
                  return;
              if (const std::optional<QString> location = locationOf(node))
                  router->replace(*location);
          },
          parent),
      _node(node)
{
    setObjectName(QStringLiteral("ConnectionVerseChip"));
    setAccessibleName(node.label);
    const bool opens = orbitPayloadAs<OrbitVersePayload>(node.payload) != nullptr;
    setTappable(opens);
    if (opens)
        setCursor(Qt::PointingHandCursor);
    // With both directions fixed, a layout gives the chip exactly its sizeHint, so the label needs
    // no eliding.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ConnectionVerseChip::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(kChipText, 600));
    // The label is drawn centred, so the extra 20 and 10 become 10 at each side and 5 above and
    // below.
    return {int(std::ceil(metrics.horizontalAdvance(_node.label))) + 20, int(std::ceil(metrics.height())) + 10};
}

void ConnectionVerseChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel of inset keeps the whole 1 wide outline inside the widget; on the bare edge
    // half of it would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
    painter.drawRoundedRect(box, 8, 8);
    painter.setFont(kitFont(kChipText, 600));
    painter.setPen(AppColors::text());
    painter.drawText(rect(), Qt::AlignCenter, _node.label);
}

ConnectionRenderingRow::ConnectionRenderingRow(const ConnectionRendering &rendering, Router *router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConnectionRenderingRow"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 6);
    column->addWidget(connectionHeadLine(rendering.node, content));
    // Without passages no chip holder is added, which avoids the column's spacing of 6 under the
    // head line.
    if (!rendering.passages.isEmpty()) {
        auto *chips = new QWidget(content);
        auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, chips);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const OrbitNode &passage : rendering.passages) {
            auto *chip = new ConnectionVerseChip(passage, router, chips);
            wrap->addWidget(chip);
            _chips.append(chip);
        }
        column->addWidget(chips);
    }
    auto *outer = flushColumn(this);
    outer->addWidget(connectionDotted(rendering.node, content, this));
}

ConnectionOtherRenderingsRow::ConnectionOtherRenderingsRow(const OrbitNode &node, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConnectionOtherRenderingsRow"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 4);
    column->addWidget(connectionHeadLine(node, content));
    // The lines run together as one text of at most three displayed lines. A node with no info
    // payload, or with no lines in it, shows its head line alone.
    if (const auto *info = orbitPayloadAs<OrbitInfoPayload>(node.payload); info && !info->lines.isEmpty())
        column->addWidget(new KitText(info->lines.join(QLatin1Char(' ')),
                                      {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .maxLines = 3},
                                      content));
    auto *outer = flushColumn(this);
    outer->addWidget(connectionDotted(node, content, this));
}

} // namespace lectorio
