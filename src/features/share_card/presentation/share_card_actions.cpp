/*
 * Builds the row of two pills and a round button, and switches it between idle and busy. Both
 * button classes inherit the repainting on a press or an enabled change and draw themselves from
 * isEnabled and isPressed. Taps go straight to the handlers passed in; the row does not enter the
 * busy state by itself but waits for its owner to call setBusy.
 */
#include "features/share_card/presentation/share_card_actions.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

namespace {

constexpr double kSaveIconSize = 22;

// A button of the row: repainted on a press and when it is enabled or disabled.
class ShareCardActionButton : public TapSurface {
public:
    using TapSurface::TapSurface;

protected:
    void pressChanged(bool) override { update(); }
    void changeEvent(QEvent *event) override
    {
        // The state is drawn as opacity, 1.0 enabled and 0.5 disabled, so a change needs a new
        // paint. The event still goes on to the base class for its own handling.
        if (event->type() == QEvent::EnabledChange)
            update();
        TapSurface::changeEvent(event);
    }
};

// A pill, outlined or filled in the primary colour, its text hidden while busy.
class ShareCardPill final : public ShareCardActionButton {
public:
    ShareCardPill(QString text, bool filled, std::function<void()> onTap, QWidget *parent)
        : ShareCardActionButton(std::move(onTap), parent), _text(std::move(text)), _filled(filled)
    {
        setFixedHeight(ShareCardActions::kHeight);
        setMinimumWidth(80);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The semantics keep the label even while setTextShown hides it from the painting.
        setSemantics(this, _text, true);
    }
    void setTextShown(bool shown)
    {
        _textShown = shown;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setOpacity(isEnabled() ? 1.0 : 0.5);
        // Inset by half a pixel so that the outline, 1 wide and centred on its path, stays inside
        // the widget. At a height of 48 the shape is 47 high and the radius 23.5, which makes the
        // ends half circles.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = pill.height() / 2;
        if (_filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(isPressed() ? AppColors::primaryDark() : AppColors::primary());
        } else {
            painter.setPen(QPen(AppColors::border(), 1));
            painter.setBrush(isPressed() ? AppColors::surfaceLight() : QColor(Qt::transparent));
        }
        painter.drawRoundedRect(pill, radius, radius);
        // The shape stays while busy; just the text gives way to the ring laid over it.
        if (!_textShown)
            return;
        painter.setFont(kitFont(13, 700, 1.4));
        painter.setPen(_filled ? AppColors::background() : AppColors::text());
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
    bool _filled;
    bool _textShown = true;
};

class ShareCardSaveButton final : public ShareCardActionButton {
public:
    ShareCardSaveButton(std::function<void()> onTap, QWidget *parent) : ShareCardActionButton(std::move(onTap), parent)
    {
        setFixedSize(ShareCardActions::kHeight, ShareCardActions::kHeight);
        setSemantics(this, QStringLiteral("Save image"), true);
        setToolTip(QStringLiteral("Save image"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setOpacity(isEnabled() ? 1.0 : 0.5);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // Centres the icon: in a box of 48 the centre is at 24, so the 22 wide glyph runs from 13
        // to 35.
        const QRectF glyph(QRectF(rect()).center() - QPointF(kSaveIconSize / 2, kSaveIconSize / 2),
                           QSizeF(kSaveIconSize, kSaveIconSize));
        paintIcon(painter, glyph, QStringLiteral("download"), std::nullopt, AppColors::text(), kSaveIconSize);
    }
};

} // namespace

ShareCardActions::ShareCardActions(ShareCardActionHandlers handlers, QWidget *parent) : QWidget(parent)
{
    auto *row = flushRow(this, 12);
    _copy = new ShareCardPill(QStringLiteral("COPY TEXT"), false, std::move(handlers.onCopy), this);
    _save = new ShareCardSaveButton(std::move(handlers.onSave), this);
    _share = new ShareCardPill(QStringLiteral("SHARE"), true, std::move(handlers.onShare), this);
    // Equal stretch on the pills splits the width that the fixed round button leaves.
    row->addWidget(_copy, 1);
    row->addWidget(_save);
    row->addWidget(_share, 1);
    // The ring is a child of the SHARE pill, so it moves with it and is drawn over it. It takes
    // the background colour, as the pill's text does, to stand out from the primary fill.
    _ring = new LoadingRing(_share, 20, 2.5);
    _ring->setColour(AppColors::background());
    _ring->hide();
}

void ShareCardActions::setBusy(bool busy)
{
    _busy = busy;
    for (QWidget *button : {_copy, _save, _share})
        button->setEnabled(!busy);
    // The member is a plain QWidget pointer because the pill class is local to this file. The cast
    // holds since the constructor stores a ShareCardPill there.
    static_cast<ShareCardPill *>(_share)->setTextShown(!busy);
    // The pill's width follows the row's, so the ring is fitted to the size the pill has at this
    // moment.
    _ring->setGeometry(_share->rect());
    _ring->setVisible(busy);
}

} // namespace lectorio
