#include "features/ai_chat/presentation/widgets/ai_chat_tool_status_line.h"

#include "features/ai_chat/presentation/widgets/ai_chat_bubble_paint.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

AiChatToolStatusLine::AiChatToolStatusLine(const QString &label, bool standalone, QWidget *parent)
    : QWidget(parent), _standalone(standalone)
{
    setObjectName(QStringLiteral("AiChatToolStatusLine"));
    auto *row = new QHBoxLayout(this);
    if (standalone)
        row->setContentsMargins(14, 12, 14, 12);
    else
        row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(8);
    auto *spinner = new LoadingRing(this, 12, 1.6);
    spinner->setFixedSize(12, 12);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    QFont font = kitFont(12.5);
    font.setItalic(true);
    _label = new KitText(label, {.font = font, .colour = &AppColors::textMuted, .wrap = false}, this);
    row->addWidget(_label, 1);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void AiChatToolStatusLine::setLabel(const QString &label) { _label->setText(label); }

QString AiChatToolStatusLine::label() const { return _label->text(); }

void AiChatToolStatusLine::paintEvent(QPaintEvent *)
{
    if (!_standalone)
        return;
    QPainter painter(this);
    paintAiChatBubble(painter, QRectF(rect()), AppColors::surface());
}

} // namespace lectorio
