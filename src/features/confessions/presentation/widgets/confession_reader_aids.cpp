/*
 * Turns the visible sections into contents entries in one pass and paints the backing shape of the
 * floating aids. The two functions share no state.
 */
#include "features/confessions/presentation/widgets/confession_reader_aids.h"

#include "features/confessions/application/confession_reader_view.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>

namespace lectorio {

QList<LetterAnchorRef> buildConfessionAnchors(const ConfessionDocument &document,
                                              const QList<ConfessionSection> &visible, bool modern,
                                              const std::function<QWidget *(const QString &)> &viewFor,
                                              const std::function<void(const ConfessionSection &)> &onTap)
{
    QList<LetterAnchorRef> anchors;
    std::optional<int> previousChapter;
    for (const ConfessionSection &section : visible) {
        // Compared with the previous visible section, not with the whole document: chapters 1, 1,
        // 2 give true, false, true, and a chapter whose first section is filtered out is opened by
        // its next visible one.
        const bool opensChapter = !previousChapter || *previousChapter != section.chapter;
        previousChapter = section.chapter;
        // The section is captured by value because the entry outlives this loop. Without `viewFor`
        // the target is null, and without `onTap` the callback is empty.
        anchors.append({.target = viewFor ? viewFor(section.id) : nullptr,
                        .label = confessionAnchorLabel(document, section, modern, opensChapter),
                        .isHeading = opensChapter && section.title.isEmpty(),
                        .emphasizeLead = true,
                        .onTap = onTap ? std::function<void()>([onTap, section] { onTap(section); })
                                       : std::function<void()>()});
    }
    return anchors;
}

void paintConfessionAidCapsule(QPainter &painter, const QRectF &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The larger bottom inset leaves room for the shadow: a rect 40 high gives a capsule 35 high
    // with radius 17.5, and the shadow, 2 lower, still ends 1.5 above the rect's bottom edge.
    const QRectF box = rect.adjusted(1.5, 1.5, -1.5, -3.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(QColor(Qt::black), 0.18));
    painter.drawRoundedRect(box.translated(0, 2), box.height() / 2, box.height() / 2);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

} // namespace lectorio
