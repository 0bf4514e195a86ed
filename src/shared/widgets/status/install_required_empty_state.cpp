/*
 * Builds a centred empty state from a set of options: icon tile, title, message and, when a
 * handler is given, one button. unlessUnavailable works on the options before the widget exists,
 * replacing message and button when a reason is present, so the constructor needs no notion of
 * availability. Whether onPressed is set is the one switch for the button in both places.
 */
#include "shared/widgets/status/install_required_empty_state.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

QFont emptyStateButtonFont() { return kitFont(14, 600); }

class EmptyStateTile final : public QWidget {
public:
    explicit EmptyStateTile(QString icon) : _icon(std::move(icon)) { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(16)), AppColors::surfaceLight());
        // An inset of 16 on each side centres the 32 px icon in the 64 px tile.
        paintIcon(painter, QRectF(16, 16, 32, 32), _icon, std::nullopt, AppColors::primary(), 32);
    }

private:
    QString _icon;
};

class EmptyStateButton final : public TapSurface {
public:
    EmptyStateButton(QString label, QString icon, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(std::move(label)), _icon(std::move(icon))
    {
        setObjectName(QStringLiteral("EmptyStateButton"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setSemantics(this, _label, true);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Left padding, icon, gap, label and right padding: a label 60.4 px wide gives 122.4,
        // rounded up to 123. paintEvent repeats the first three numbers, so change both together.
        return {int(std::ceil(16 + 18 + 8 + QFontMetricsF(emptyStateButtonFont()).horizontalAdvance(_label) + 20)), 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QPainterPath shape = roundedPath(rect().toRectF(), CornerRadii::all(20));
        painter.fillPath(shape, AppColors::primary());
        // The pressed state lays a thin veil of the background colour over the fill.
        if (isPressed())
            painter.fillPath(shape, withAlpha(AppColors::background(), 0.15));
        paintIcon(painter, QRectF(16, (height() - 18) / 2.0, 18, 18), _icon, std::nullopt,
                  AppColors::background(), 18);
        painter.setFont(emptyStateButtonFont());
        painter.setPen(AppColors::background());
        // The text starts at 42, right after icon and gap; being left-aligned, it is not moved by
        // the rectangle reaching past the right edge.
        painter.drawText(QRectF(16 + 18 + 8, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    }

private:
    QString _label;
    QString _icon;
};

} // namespace

// Without a reason the options come back as they were. With one, title and icon stay, while the
// message names the reason.
InstallRequiredEmptyStateOptions unlessUnavailable(InstallRequiredEmptyStateOptions options, const QString &what,
                                                   std::optional<UnavailableReason> reason, std::function<void()> retry)
{
    if (!reason)
        return options;
    options.message = unavailableSentence(*reason, what);
    // Cleared first, so a reason that another try cannot clear leaves no button. An empty retry
    // has the same result.
    options.onPressed = {};
    if (mayClearOnAnotherTry(*reason)) {
        options.buttonLabel = QStringLiteral("Try again");
        options.buttonIcon = QStringLiteral("refresh");
        options.onPressed = std::move(retry);
    }
    return options;
}

InstallRequiredEmptyState::InstallRequiredEmptyState(InstallRequiredEmptyStateOptions options, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = paddedColumn(this, QMargins(32, 40, 32, 40), 0);
    layout->addWidget(new EmptyStateTile(options.icon), 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(new KitText(options.title, {.font = kitFont(18, 700), .colour = &AppColors::text,
                                                  .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    layout->addSpacing(8);
    layout->addWidget(new KitText(options.message, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                                    .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    // Returning here also leaves out the 20 px gap, so no blank space stands in for the button.
    if (!options.onPressed)
        return;
    layout->addSpacing(20);
    _button = new EmptyStateButton(options.buttonLabel, options.buttonIcon, options.onPressed);
    layout->addWidget(_button, 0, Qt::AlignHCenter);
}

} // namespace lectorio
