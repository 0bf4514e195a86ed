/*
 * Builds the update card and keeps its texts in step with the controller. The constructor lays out
 * empty labels and buttons, then refresh fills them from the ready manifest, the apply mode and
 * any error. The close button only reports the dismissal to the controller, while the main button
 * goes through _primary, which either opens the website or starts the install. The card never
 * hides itself; the banner that owns it decides that from the controller's state.
 */
#include "shared/widgets/status/desktop_update_card.h"

#include "config/website_config.h"
#include "shared/widgets/sheets/link_opening.h"
#include "shared/state/desktop_update_controller.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kUpdateCardPadding = 16;
constexpr double kUpdateCardRadius = 16;
constexpr int kUpdateCloseSide = 24;
constexpr int kUpdateButtonHeight = 36;

QFont updateActionFont() { return kitFont(14, 600); }

// The small round close button: a faint disc with a cross.
class UpdateCardClose final : public TapSurface {
public:
    explicit UpdateCardClose(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setFixedSize(kUpdateCloseSide, kUpdateCloseSide);
        setSemantics(this, QStringLiteral("Close"), true);
        setToolTip(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::text(), isPressed() ? 0.16 : 0.08));
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(QPen(AppColors::textSecondary(), 1.6, Qt::SolidLine, Qt::RoundCap));
        // Insetting the 24 px square by 8 leaves a cross 8 px wide, from (8, 8) to (16, 16).
        const QRectF cross = QRectF(rect()).adjusted(8, 8, -8, -8);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

} // namespace

// The one filled action, its label in the colour legible on primary.
class UpdateCardButton final : public TapSurface {
public:
    explicit UpdateCardButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("UpdateCardAction"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The label is also the accessible name and decides the width, so a new one needs semantics,
    // geometry and painting updated together.
    void setLabel(const QString &label)
    {
        _label = label;
        setSemantics(this, _label, true);
        updateGeometry();
        update();
    }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Measured in the font paintEvent uses, with 16 px on each side: a label 70.2 px wide
        // gives 71 + 32 = 103. The fixed size policy makes this hint the real size.
        return {int(std::ceil(QFontMetricsF(updateActionFont()).horizontalAdvance(_label))) + 32, kUpdateButtonHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor fill = AppColors::primary();
        // A radius of half the height, 18 px, makes the ends full half circles.
        painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(kUpdateButtonHeight / 2.0)),
                         isPressed() ? fill.darker(112) : fill);
        painter.setFont(updateActionFont());
        painter.setPen(legibleOn(fill));
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

UpdateCard::UpdateCard(DesktopUpdateController &controller, QWidget *parent) : QWidget(parent), _controller(&controller)
{
    setObjectName(QStringLiteral("UpdateCard"));
    setFixedWidth(kWidth);
    // The right padding is 12, not 16, so the close button sits 4 px nearer the edge. The body and
    // action rows add those 4 px back in their own margins and end 16 px from it; change them
    // together.
    auto *layout = paddedColumn(this, QMargins(kUpdateCardPadding, kUpdateCardPadding - 2, kUpdateCardPadding - 4, kUpdateCardPadding), 8);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new KitIcon(QStringLiteral("system_update_alt"), 22, &AppColors::primary), 0, Qt::AlignVCenter);
    _title = new KitText(QString(), {.font = kitFont(15, 700), .colour = &AppColors::text, .maxLines = 2});
    row->addWidget(_title, 1, Qt::AlignVCenter);
    // The tap handler holds a guarded pointer, since the controller is not owned here and may be
    // gone before the card.
    QPointer<DesktopUpdateController> target(&controller);
    _close = new UpdateCardClose([target] {
        if (target)
            target->dismiss();
    });
    row->addWidget(_close, 0, Qt::AlignTop);
    layout->addLayout(row);

    _body = new KitText(QString(), {.font = kitFont(13), .lineHeight = 1.4});
    auto *bodyRow = new QHBoxLayout;
    bodyRow->setContentsMargins(0, 0, 4, 0);
    bodyRow->addWidget(_body);
    layout->addLayout(bodyRow);

    // Capturing this is enough here: the layout makes the button a child of the card, so the
    // handler goes with it.
    _action = new UpdateCardButton([this] { _primary(); });
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 4, 4, 0);
    actions->addStretch(1);
    actions->addWidget(_action);
    layout->addLayout(actions);
    // Must come last: refresh writes to _title, _body and _action without checking them.
    refresh();
}

UpdateCard::~UpdateCard() = default;

QString UpdateCard::titleFor(const DesktopUpdateManifest &manifest)
{
    if (manifest.version.isEmpty())
        return QStringLiteral("A new beta build is ready");
    return QStringLiteral("Lectorio ") + manifest.version + QStringLiteral(" is ready");
}

// The manual case leaves the switch for the final return, so the function has a sentence for every
// value. Without a default branch, compilers that check enum switches can report a mode added
// later.
QString UpdateCard::bodyFor(DesktopUpdateApply mode)
{
    switch (mode) {
    case DesktopUpdateApply::silent:
        return QStringLiteral("It installs itself the next time you close the app.");
    case DesktopUpdateApply::elevated:
        return QStringLiteral("Windows will ask for permission to finish the install.");
    case DesktopUpdateApply::manual:
        break;
    }
    return QStringLiteral("Download the new build from the Lectorio website to update.");
}

// Manual mode is tested first and ignores the failure: the button opens the page either way. In
// the other modes a failure turns "Restart now" into "Try again".
QString UpdateCard::actionFor(DesktopUpdateApply mode, bool failed)
{
    if (mode == DesktopUpdateApply::manual)
        return QStringLiteral("Open download page");
    return failed ? QStringLiteral("Try again") : QStringLiteral("Restart now");
}

void UpdateCard::refresh()
{
    // With the controller gone the card keeps its last texts.
    if (!_controller)
        return;
    const std::optional<DesktopUpdateManifest> ready = _controller->readyManifest();
    _title->setText(ready ? titleFor(*ready) : QString());
    const std::optional<QString> &error = _controller->errorMessage();
    // An error takes the place of the install sentence. Text and colour are both set on each call,
    // so a cleared error also brings the secondary colour back.
    _body->setText(error ? *error : bodyFor(_controller->applyMode()));
    _body->setColour(error ? ColourRole(&AppColors::warning) : ColourRole(&AppColors::textSecondary));
    _action->setLabel(actionFor(_controller->applyMode(), error.has_value()));
    // The new texts may wrap to another height; this asks the parent to place the card again.
    updateGeometry();
}

QString UpdateCard::title() const { return _title->text(); }
QString UpdateCard::body() const { return _body->text(); }
QColor UpdateCard::bodyColour() const { return _body->style().colour(); }
QString UpdateCard::actionLabel() const { return _action->label(); }
QWidget *UpdateCard::actionButton() const { return _action; }

// The height follows from the text wrapped at the fixed width; the banner sizes its cards by this
// value.
QSize UpdateCard::sizeHint() const { return {kWidth, layout()->totalHeightForWidth(kWidth)}; }

void UpdateCard::_primary()
{
    if (!_controller)
        return;
    // The mode is read at the tap, not remembered from the last refresh, so the action follows the
    // controller's present state.
    if (_controller->applyMode() == DesktopUpdateApply::manual) {
        openLinkOrSay(this, websiteHomeUrl());
        return;
    }
    // Ends the program on success; an error comes back through the controller.
    startDetached(_controller->installNow());
}

void UpdateCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel inwards, the 1 px border covers whole pixels and stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(box, kUpdateCardRadius, kUpdateCardRadius);
}

} // namespace lectorio
