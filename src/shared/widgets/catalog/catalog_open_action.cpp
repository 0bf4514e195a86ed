/*
 * Paints a one-line label with a chevron right behind it, and builds the small offline caption.
 * sizeHint and paintEvent measure with the same font and constants, so at the hinted width the
 * label fits whole. In a narrower widget paintEvent shortens the label and leaves the chevron its
 * full size.
 */
#include "shared/widgets/catalog/catalog_open_action.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/elided_text.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kOpenChevron = 18;
constexpr double kOpenLabelSize = 14;

QFont openActionFont() { return kitFont(kOpenLabelSize, 700); }

} // namespace

CatalogOpenAction::CatalogOpenAction(QString label, QWidget *parent) : QWidget(parent), _label(std::move(label))
{
    setObjectName(QStringLiteral("CatalogOpenAction"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize CatalogOpenAction::sizeHint() const
{
    const double text = QFontMetricsF(openActionFont()).horizontalAdvance(_label);
    return {int(std::ceil(text + kOpenChevron + 2)), int(std::ceil(std::max(kOpenChevron, QFontMetricsF(openActionFont()).height())))};
}

// Gives 18 + 12 = 30 pixels: the chevron, the gap of 2 and 10 pixels for the shortened label.
QSize CatalogOpenAction::minimumSizeHint() const { return {int(kOpenChevron) + 12, sizeHint().height()}; }

void CatalogOpenAction::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor ink = accentOn(AppColors::surface());
    // Below 20 pixels of width the difference would be negative, so the text area stops at zero.
    const double textWidth = std::max(0.0, width() - kOpenChevron - 2);
    painter.setFont(openActionFont());
    painter.setPen(ink);
    const QString shown = elidedText(openActionFont(), _label, textWidth);
    painter.drawText(QRectF(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    // The chevron follows the text that is shown, not the right edge: in a width of 120, a
    // 60-pixel label puts it at 62.
    const double textEnd = std::min(textWidth, QFontMetricsF(openActionFont()).horizontalAdvance(shown));
    paintIcon(painter, QRectF(textEnd + 2, (height() - kOpenChevron) / 2, kOpenChevron, kOpenChevron),
              QStringLiteral("chevron_right"), std::nullopt, ink, kOpenChevron);
}

QWidget *catalogOfflineCaption()
{
    auto *caption = new KitText(QStringLiteral("Download for offline"), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false});
    caption->setObjectName(QStringLiteral("CatalogOfflineCaption"));
    return caption;
}

} // namespace lectorio
