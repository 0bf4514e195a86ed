/*
 * Builds the card that asks for a rating and shows it in a barrier dialog. The contents stand in a
 * column inside a scroll area, which lies on a decorated box filling the whole widget. The two
 * buttons report through one callback, true to rate and false for not now; the dialog closes with
 * that value, and showAppReviewThanksDialog reduces it to a plain bool.
 */
#include "shared/widgets/sheets/app_review_thanks_dialog.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/app_review_thanks_parts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

QFont notNowFont() { return kitFont(14, 500); }

// Only the height is fixed here; the width comes from the column, and the label is centred in
// whatever it gets.
class ReviewTextButton final : public TapSurface {
public:
    ReviewTextButton(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        setObjectName(QStringLiteral("ReviewNotNow"));
        setFixedHeight(40);
        setSemantics(this, _label, true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (isPressed())
            painter.fillRect(rect(), withAlpha(AppColors::text(), 0.06));
        painter.setFont(notNowFont());
        painter.setPen(AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

} // namespace

// The column starts without a parent and gets its owner when the scroll area takes it in
// setWidget. The callback has to be a real function, as the buttons call it without a check.
AppReviewThanksCard::AppReviewThanksCard(std::function<void(bool)> close, QWidget *parent)
    : QWidget(parent), _card(new DecoratedBox([] { return gradientCardDecoration(28); }, this)), _column(new QWidget),
      _stars(new AppReviewStarRow)
{
    setObjectName(QStringLiteral("AppReviewThanks"));
    auto *layout = paddedColumn(_column, QMargins(24, 28, 24, 12), 0);
    layout->addWidget(new AppReviewMedallion);
    layout->addSpacing(16);
    layout->addWidget(new KitText(QStringLiteral("Thank you for studying with Lectorio"),
                                  {.font = kitFont(20, 700, -0.2), .colour = &AppColors::text, .lineHeight = 1.25,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    layout->addSpacing(10);
    layout->addWidget(new KitText(QStringLiteral("If it has served your study of Scripture, would you take a moment to rate "
                                                 "it? It helps others find the app."),
                                  {.font = kitFont(14.5), .colour = &AppColors::textSecondary, .lineHeight = 1.5,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    layout->addSpacing(18);
    layout->addWidget(_stars);
    layout->addSpacing(22);
    // Both buttons capture their own copy of the callback, since the parameter is gone once the
    // constructor returns.
    layout->addWidget(new AppReviewCta(QStringLiteral("Rate Lectorio"), [close] { close(true); }));
    layout->addSpacing(4);
    layout->addWidget(new ReviewTextButton(QStringLiteral("Not now"), [close] { close(false); }));
    auto *scroll = new QScrollArea(_card);
    scroll->setObjectName(QStringLiteral("AppReviewScroll"));
    makeFramelessVerticalScroll(*scroll);
    scroll->setWidget(_column);
    // After setWidget, which turns the fill on.
    _column->setAutoFillBackground(false);
    // The viewport would otherwise paint its own background over the card's decoration.
    scroll->viewport()->setAutoFillBackground(false);
    auto *cardLayout = flushColumn(_card);
    cardLayout->addWidget(scroll);
}

// Asks the column rather than the scroll area, whose own hint doesn't follow the wrapped text.
// Given this height the card shows everything; with less, the column scrolls.
int AppReviewThanksCard::heightForWidth(int width) const { return _column->layout()->totalHeightForWidth(width); }

// The box is in no layout of this widget, so it has to be resized by hand; its own layout then
// fits the scroll area into it.
void AppReviewThanksCard::resizeEvent(QResizeEvent *) { _card->setGeometry(rect()); }

QCoro::Task<bool> showAppReviewThanksDialog(QPointer<QWidget> context)
{
    std::function<QWidget *(BarrierDialog &)> builder = [](BarrierDialog &dialog) -> QWidget * {
        // Turns a tap into nothing if the dialog is already gone.
        const QPointer<BarrierDialog> owner(&dialog);
        return new AppReviewThanksCard([owner](bool rate) { if (owner) owner->close(QVariant(rate)); });
    };
    // Black at 138 of 255 is about 54 percent opaque. Designated initialisers have to keep the
    // order in which the struct declares its fields.
    BarrierDialogOptions options{.barrier = QColor(0, 0, 0, 138),
         .barrierLabel = QStringLiteral("Dismiss"),
         .transition = std::chrono::milliseconds(280),
         .curve = easeOutCubicCurve(),
         .reverseCurve = easeInCubicCurve(),
         .scaleFrom = 0.92,
         .maxWidth = AppReviewThanksCard::kMaxWidth,
         .inset = 24};
    const std::optional<QVariant> result = co_await showBarrierDialog(context, std::move(builder), std::move(options));
    // Both tests are needed: a dismissed dialog leaves the result empty, while "Not now" leaves
    // one that holds false. Either gives false.
    co_return result && result->toBool();
}

} // namespace lectorio
