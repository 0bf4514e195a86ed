/*
 * Builds the two strips above the conversation. The handle paints itself; the header lays out an
 * icon, the title and three icon buttons in one row. The header keeps no state of its own beyond
 * its child widgets: the title lives in the `KitText`, and each button owns the action it was
 * given.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_sheet_header.h"

#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {
namespace {

PaintedIconButton *aiChatHeaderButton(const QString &icon, const QString &tip, std::function<void()> action,
                                      QWidget *parent)
{
    // `action` is moved into the button, so the caller's function is spent after this call.
    auto *button = new PaintedIconButton(QSize(36, 36), {.icon = icon, .iconSize = 21, .iconColour = AppColors::textMuted()},
                                         std::move(action), parent);
    button->setTip(tip);
    return button;
}

} // namespace

AiChatSheetHandle::AiChatSheetHandle(QWidget *parent) : QWidget(parent) { setFixedHeight(16); }

void AiChatSheetHandle::paintEvent(QPaintEvent *)
{
    // The bar is 36 by 4 and centred: in a 400 wide handle it runs from x 182 to 218, and from y 8
    // to 12 of the fixed 16.
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::border());
    painter.drawRoundedRect(QRectF((width() - 36) / 2.0, 8, 36, 4), 2, 2);
}

AiChatSheetHeader::AiChatSheetHeader(const QString &title, AiChatSheetHeaderActions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatSheetHeader"));
    auto *row = paddedRow(this, QMargins(16, 8, 8, 8), 8);
    row->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 20, &AppColors::primary, this));
    _title = new KitText(title, {.font = kitFont(16, 700), .wrap = false}, this);
    // The stretch of 1 gives the title all spare width, which keeps the three buttons at the right
    // edge.
    row->addWidget(_title, 1);
    _history = aiChatHeaderButton(QStringLiteral("history"), QStringLiteral("Past chats"), std::move(actions.onHistory), this);
    _new = aiChatHeaderButton(QStringLiteral("add_comment"), QStringLiteral("New chat"), std::move(actions.onNew), this);
    _close = aiChatHeaderButton(QStringLiteral("close"), QStringLiteral("Close"), std::move(actions.onClose), this);
    row->addWidget(_history);
    row->addWidget(_new);
    row->addWidget(_close);
}

void AiChatSheetHeader::setTitle(const QString &title) { _title->setText(title); }

QString AiChatSheetHeader::title() const { return _title->text(); }

} // namespace lectorio
