#include "shared/widgets/effects/cast_shadow.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {

CastShadow::CastShadow(QWidget &box, ShadowSource shadows, CornerRadii radii)
    : QWidget(box.parentWidget()), _box(&box), _shadows(std::move(shadows)), _radii(radii)
{
    setObjectName(QStringLiteral("CastShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    box.installEventFilter(this);
    // The shadow goes with its box.
    connect(&box, &QObject::destroyed, this, &QObject::deleteLater);
    _follow();
}

QRectF CastShadow::boxRect() const
{
    if (!_box)
        return {};
    return QRectF(QPointF(_box->pos() - pos()), QSizeF(_box->size()));
}

bool CastShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _box) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            _follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CastShadow::_follow()
{
    if (!_box)
        return;
    if (_box->parentWidget() != parentWidget())
        setParent(_box->parentWidget());
    if (!parentWidget()) {
        // Never a window of its own: it waits for the box to be placed.
        hide();
        return;
    }
    const QMarginsF reach = shadowExtent(_shadows ? _shadows() : QList<BoxShadow>());
    const QMargins room(int(std::ceil(reach.left())) + 1, int(std::ceil(reach.top())) + 1,
                        int(std::ceil(reach.right())) + 1, int(std::ceil(reach.bottom())) + 1);
    setGeometry(_box->geometry().marginsAdded(room));
    stackUnder(_box);
    setVisible(!_box->isHidden());
    update();
}

void CastShadow::paintEvent(QPaintEvent *)
{
    if (!_box || !_shadows)
        return;
    const QList<BoxShadow> shadows = _shadows();
    if (shadows.isEmpty())
        return;
    QPainter painter(this);
    paintBoxShadows(painter, boxRect(), _radii, shadows);
}

} // namespace lectorio
