/*
 * Drives the inspector from one width animation between 0 and kPanelWidth. open() and close() set
 * _open, the state aimed at, and start the run; each value then sets visibility and is reported,
 * and the last one releases closed content and emits resized(). The panel does not resize itself:
 * its owner can follow boxWidthChanged() and geometryWithin().
 */
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"

#include "features/bible/presentation/widgets/reader_inspector/inspector_switcher.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_decoration.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QEasingCurve>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

BoxDecoration inspectorCard()
{
    return {.color = AppColors::surface(),
            .borderColor = AppColors::border(),
            .borderWidth = 1.0,
            .radii = CornerRadii::all(DesktopInspectorPanel::kCardRadius),
            .shadows = {BoxShadow{QColor(0, 0, 0, 26), QPointF(0, 14), 24, 0}}};
}

} // namespace

DesktopInspectorPanel::DesktopInspectorPanel(QWidget *parent)
    : QWidget(parent),
      _width(new AnimationController(std::chrono::milliseconds(kWidthMs), this, AnimationController::Bounds::unbounded)),
      _card(new QWidget(this)), _switcher(new InspectorSwitcher(_card))
{
    setObjectName(QStringLiteral("DesktopInspectorPanel"));
    _card->setObjectName(QStringLiteral("DesktopInspectorCard"));
    hide();
    connect(_width, &AnimationController::valueChanged, this, [this](double value) {
        setVisible(value > 0.0);
        Q_EMIT boxWidthChanged(value);
        // The run's last step lands exactly on its end.
        if (value != (_open ? double(kPanelWidth) : 0.0))
            return;
        // An empty widget under its own key displaces the old content once the box has closed, so
        // the content stays in view while the box narrows.
        if (!_open)
            _switcher->show(new QWidget, QStringLiteral("closed"));
        Q_EMIT resized();
    });
}

void DesktopInspectorPanel::open(QWidget *content, const QString &key)
{
    // The content is handed over even when the panel is already open; only the width run is
    // skipped then.
    _switcher->show(content, key);
    if (_open)
        return;
    QWidget *focused = QApplication::focusWidget();
    // Only a focus outside the panel is remembered, and the QPointer turns null if that widget is
    // destroyed meanwhile.
    _focusBeforeOpen = focused && !isAncestorOf(focused) ? focused : nullptr;
    // Set before the run starts, because the value handler compares each width with the end that
    // _open names.
    _open = true;
    _width->animateTo(kPanelWidth, motionDuration(std::chrono::milliseconds(kWidthMs)), QEasingCurve::OutCubic);
}

void DesktopInspectorPanel::close()
{
    if (!_open)
        return;
    _open = false;
    _handBackFocus();
    _width->animateTo(0.0, motionDuration(std::chrono::milliseconds(kWidthMs)), QEasingCurve::OutCubic);
}

void DesktopInspectorPanel::_handBackFocus()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused))
        return;
    // Left alone, the focus would pass to the next control of the window as the content hides.
    QWidget *target = _focusBeforeOpen && _focusBeforeOpen->isVisible() && _focusBeforeOpen->isEnabled()
                          ? _focusBeforeOpen.data()
                          : nullptr;
    // Without a usable earlier holder, the nearest ancestor that accepts focus by click takes it.
    for (QWidget *ancestor = parentWidget(); !target && ancestor; ancestor = ancestor->parentWidget())
        if (ancestor->focusPolicy() & Qt::ClickFocus)
            target = ancestor;
    // In an inactive window no focus is set; a focus inside the panel is only cleared.
    if (target && target->isVisible() && target->window()->isActiveWindow())
        target->setFocus(Qt::OtherFocusReason);
    else if (focused)
        focused->clearFocus();
}

// The controller is unbounded, so the range is enforced here.
double DesktopInspectorPanel::boxWidth() const { return std::clamp(_width->value(), 0.0, double(kPanelWidth)); }

bool DesktopInspectorPanel::isResizing() const { return _width->value() != (_open ? double(kPanelWidth) : 0.0); }

QRect DesktopInspectorPanel::geometryWithin(int parentWidth, int parentHeight) const
{
    // Half open in a parent 1000 wide, the box is 226 wide and starts at 774.
    const int box = int(std::lround(boxWidth()));
    return {parentWidth - box, 0, box, parentHeight};
}

void DesktopInspectorPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placeCard();
}

void DesktopInspectorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoxDecoration(painter, QRectF(_card->geometry()), inspectorCard());
}

void DesktopInspectorPanel::_placeCard()
{
    // The card keeps the panel's width and stays at the right edge while the box uncovers it.
    const int left = width() - kPanelWidth;
    _card->setGeometry(left, kPadTop, kPanelWidth - kPadRight, std::max(0, height() - kPadTop - kPadBottom));
    // One pixel in on each side leaves the border painted by the panel uncovered.
    _switcher->setGeometry(_card->rect().adjusted(1, 1, -1, -1));
}

} // namespace lectorio
