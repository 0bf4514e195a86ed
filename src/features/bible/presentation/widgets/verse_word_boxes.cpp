/*
 * Chooses the colour behind a word and paints the boxes of a verse, blending from an earlier look
 * while a change runs. changedWordBoxes notes the old box of each item that changed, and
 * paintVerseWordBoxes takes that map with a progress that ends at 1.0. The two are tied by item
 * index alone, so the map must belong to the list being painted.
 */
#include "features/bible/presentation/widgets/verse_word_boxes.h"

#include "features/reader_core/application/word_selection/selection_band.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

QColor wordBoxFill(VerseWordBox box)
{
    switch (box) {
    case VerseWordBox::pressed:
        return AppColors::surface();
    case VerseWordBox::longPressed:
        return AppColors::surfaceLight();
    case VerseWordBox::band:
        return QColor::fromRgba(kSelectionBandFill);
    case VerseWordBox::none:
        break;
    }
    return Qt::transparent;
}

QHash<int, VerseWordBox> changedWordBoxes(const QList<VerseFlowItem> &before, const QList<VerseFlowItem> &after)
{
    QHash<int, VerseWordBox> changed;
    // Lists of different length have no matching indices, so an empty map is returned and the new
    // look appears without a fade. With equal lengths, none and pressed becoming pressed and
    // pressed gives {0: none}.
    if (before.size() != after.size())
        return changed;
    for (qsizetype i = 0; i < after.size(); ++i)
        if (before.at(i).wordBox != after.at(i).wordBox)
            changed.insert(int(i), before.at(i).wordBox);
    return changed;
}

void paintVerseWordBoxes(QPainter &painter, std::span<const VerseFlowItem> items,
                         const std::function<std::optional<QRectF>(int item)> &rectOf,
                         const QHash<int, VerseWordBox> &from, double progress)
{
    for (qsizetype i = 0; i < qsizetype(items.size()); ++i) {
        const VerseFlowItem &item = items[i];
        const auto was = from.constFind(int(i));
        const bool fading = was != from.constEnd() && progress < 1.0;
        // An item that has just lost its box is still painted until its fade ends.
        if (item.wordBox == VerseWordBox::none && !fading)
            continue;
        const std::optional<QRectF> box = rectOf(int(i));
        if (!box)
            continue;
        // A word with a selection colour gets no pressed or long-pressed fill here; a band is
        // filled either way.
        const QColor to = item.wordBox == VerseWordBox::band || !item.selectionColor ? wordBoxFill(item.wordBox)
                                                                                      : QColor(Qt::transparent);
        QColor fill = to;
        if (fading) {
            // To or from no box fades the one colour, not through black.
            const QColor start = wordBoxFill(*was);
            // From none to pressed at progress 0.5, the start is the surface colour at alpha 0, so
            // the result is that same colour half opaque.
            fill = lerpColor(start.alpha() > 0 ? start : withAlpha(to, 0.0), to.alpha() > 0 ? to : withAlpha(start, 0.0),
                             progress);
        }
        QPainterPath path;
        path.addRoundedRect(*box, kWordBoxRadius, kWordBoxRadius);
        if (fill.alpha() > 0)
            painter.fillPath(path, fill);
        // The outline does not take part in the fade: it is drawn at full strength from the first
        // frame and is gone as soon as the box changes.
        if (item.wordBox == VerseWordBox::longPressed) {
            painter.save();
            painter.setPen(QPen(AppColors::borderLight(), 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
            painter.restore();
        }
    }
}

} // namespace lectorio
