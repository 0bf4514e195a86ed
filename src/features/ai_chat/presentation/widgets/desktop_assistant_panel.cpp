#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"

#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace lectorio {

DesktopAssistantPanel::DesktopAssistantPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesktopAssistantPanel"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 12, 14);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Assistant"), this);
    QFont font = title->font();
    font.setPixelSize(16);
    font.setBold(true);
    title->setFont(font);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("assistantClose"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &DesktopAssistantPanel::closeRequested);
    header->addWidget(title, 1);
    header->addWidget(close);
    column->addLayout(header);
    column->addStretch(1);
}

void DesktopAssistantPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::surface());
    painter.setPen(AppColors::border());
    painter.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
}

} // namespace lectorio
