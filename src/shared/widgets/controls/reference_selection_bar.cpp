/*
 * Lays out and paints the bar shown during a selection: a cancel button, the count above a hint,
 * and an action button. All of it is built once from the options, and the class has no setters for
 * them, so a different count or hint takes a new bar. Two private buttons inherit their tap
 * handling from TapSurface and add size and painting. The presence of the action callback decides
 * whether the action button is enabled and whether its ring is active.
 */
#include "shared/widgets/controls/reference_selection_bar.h"

#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/ai_rainbow_text.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Shared by sizeHint() and paintEvent() of the action button; measuring with one font and drawing
// with another would make the label miss its pill.
QFont selectionActionFont() { return kitFont(14, 700); }

class SelectionActionButton final : public TapSurface {
public:
    SelectionActionButton(QString label, std::function<void()> onTap, QWidget *parent = nullptr)
        : TapSurface(std::move(onTap), parent), _label(std::move(label))
    {
        setObjectName(QStringLiteral("SelectionAction"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A button without a callback is disabled as a widget too, in step with the muted colours
        // paintEvent() picks from the same test.
        setEnabled(isTappable());
        setSemantics(this, _label, true);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The label gets 18 px on each side. Rounding up keeps a fractional width from cutting it:
        // 90.3 + 36 = 126.3 gives 127.
        return {int(std::ceil(QFontMetricsF(selectionActionFont()).horizontalAdvance(_label) + 36)), 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const bool enabled = isTappable();
        const QColor fill = enabled ? AppColors::primary() : AppColors::surfaceLight();
        paintPill(painter, rect(), fill);
        // The press tint takes the colour that is legible on the fill, the same one as the label,
        // so it stands out on a light or a dark primary.
        if (isPressed())
            paintPill(painter, rect(), withAlpha(legibleOn(fill), 0.12));
        painter.setFont(selectionActionFont());
        painter.setPen(enabled ? legibleOn(fill) : AppColors::textMuted());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

class SelectionCancelButton final : public TapSurface {
public:
    // Created without a parent; the bar's layout adopts it when it is added.
    explicit SelectionCancelButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setFixedSize(40, 40);
        setToolTip(QStringLiteral("Cancel"));
        setSemantics(this, QStringLiteral("Cancel"), true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A 24 px icon centred in the 40 px button: (40 - 24) / 2 = 8 on each side.
        paintIcon(painter, QRectF(8, 8, 24, 24), QStringLiteral("close"), std::nullopt, AppColors::textSecondary(), 24);
    }
};

} // namespace

ReferenceSelectionBar::ReferenceSelectionBar(ReferenceSelectionBarOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    auto *layout = new QHBoxLayout(this);
    // The top border is painted inside the widget, so its width is added to the top margin and
    // rounded up: a 1.5 px border gives 12 + 2 = 14.
    QMargins insets(14, 12 + int(std::ceil(_options.topBorderWidth)), 14, int(std::lround(_options.bottomInset)));
    if (_options.useSafeArea) {
        const QMarginsF unsafe = ShellMetrics::of(this).viewPadding;
        // The safe area adds to the insets and does not replace them: a bottom inset of 14 over an
        // unsafe 34 gives 48. The top is left alone.
        insets += QMargins(int(unsafe.left()), 0, int(unsafe.right()), int(unsafe.bottom()));
    }
    layout->setContentsMargins(insets);
    layout->setSpacing(8);
    layout->addWidget(new SelectionCancelButton(_options.onCancel));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The colour is passed as a function, not as a QColor fixed at construction.
    auto *count = new KitText(countText(), {.font = kitFont(15, 700), .colour = &AppColors::text, .wrap = false});
    count->setObjectName(QStringLiteral("SelectionCount"));
    texts->addWidget(count);
    texts->addWidget(new KitText(_options.hint, {.font = kitFont(12), .colour = &AppColors::textMuted, .maxLines = 2}));
    layout->addLayout(texts, 1);
    _action = new SelectionActionButton(_options.actionLabel, _options.onAction);
    // Either the ring or the bare button goes into the layout, not both. The ring is given the
    // button to surround, and _ring stays null in the plain case, so ring() may return null.
    if (_options.emphasized) {
        _ring = new AnimatedGradientBorder(_action, {.radius = 100, .strokeWidth = 2, .glow = 0,
                                                     .colors = aiSpectrumColors(), .duration = std::chrono::milliseconds(3600),
                                                     .active = bool(_options.onAction)});
        layout->addWidget(_ring, 0, Qt::AlignVCenter);
    } else {
        layout->addWidget(_action, 0, Qt::AlignVCenter);
    }
}

// Chooses by count: zero or less asks for a first choice, one offers the single analysis, and two
// or more reports that the selection is ready. The limit of six appears in the wording only; this
// function does not check it.
QString compareSelectionHint(int count)
{
    if (count < 1)
        return QStringLiteral("Choose one reference to analyze, or 2\u20136 to compare");
    if (count == 1)
        return QStringLiteral("Analyze this pair, or choose up to 6 to compare");
    return QStringLiteral("Ready to compare");
}

QString ReferenceSelectionBar::countText() const { return QString::number(_options.count) + QStringLiteral(" selected"); }

void ReferenceSelectionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::surface());
    // Painted after the surface, which would otherwise cover the border.
    painter.fillRect(QRectF(0, 0, width(), _options.topBorderWidth), AppColors::border());
}

} // namespace lectorio
