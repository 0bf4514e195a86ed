#include "features/confessions/presentation/widgets/confession_reader_aids.h"

#include "features/confessions/application/confession_reader_view.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QMenu>
#include <QPainter>

namespace lectorio {

QList<ConfessionAnchor> buildConfessionAnchors(const ConfessionDocument &document,
                                               const QList<ConfessionSection> &visible, bool modern)
{
    QList<ConfessionAnchor> anchors;
    std::optional<int> previousChapter;
    for (const ConfessionSection &section : visible) {
        const bool opensChapter = !previousChapter || *previousChapter != section.chapter;
        previousChapter = section.chapter;
        anchors.append({section.id, confessionAnchorLabel(document, section, modern, opensChapter),
                        opensChapter && section.title.isEmpty()});
    }
    return anchors;
}

ConfessionContentsButton::ConfessionContentsButton(QList<ConfessionAnchor> anchors,
                                                   std::function<void(const QString &)> onPick, QWidget *parent)
    : TapSurface([this] { showList(); }, parent), _anchors(std::move(anchors)), _onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("ConfessionContentsButton"));
    setFixedSize(kWidth, 44);
    setToolTip(QStringLiteral("Contents"));
}

void ConfessionContentsButton::pick(const QString &sectionId)
{
    if (_onPick)
        _onPick(sectionId);
}

void ConfessionContentsButton::showList()
{
    QMenu menu(this);
    for (const ConfessionAnchor &anchor : _anchors) {
        QAction *action = menu.addAction(anchor.label);
        QFont font = action->font();
        font.setBold(anchor.groupStart);
        action->setFont(font);
        const QString id = anchor.sectionId;
        connect(action, &QAction::triggered, this, [this, id] { pick(id); });
    }
    menu.exec(mapToGlobal(QPoint(0, -std::min(int(_anchors.size()) * 28, 420))));
}

void paintConfessionAidCapsule(QPainter &painter, const QRectF &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect.adjusted(1.5, 1.5, -1.5, -3.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(QColor(Qt::black), 0.18));
    painter.drawRoundedRect(box.translated(0, 2), box.height() / 2, box.height() / 2);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

void ConfessionContentsButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintConfessionAidCapsule(painter, QRectF(rect()));
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -3.5);
    paintIcon(painter, QRectF(box.x() + 14, box.center().y() - 10, 20, 20), QStringLiteral("toc"), std::nullopt,
              AppColors::primary(), 20);
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(13, 700));
    painter.drawText(box.adjusted(40, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Contents"));
}

} // namespace lectorio
