/*
 * Lays out a text once per combination of wording, size, colour and weight, and hands the same
 * object out again on later requests.
 */
#include "features/hymns/presentation/widgets/note_roll_text_cache.h"

#include "shared/widgets/text/kit_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lectorio {

void NoteRollText::draw(QPainter &painter, QPointF topLeft) const
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawStaticText(topLeft, text);
}

std::shared_ptr<const NoteRollText> NoteRollTextCache::get(const QString &text, const QColor &colour, int weight,
                                                           double size)
{
    // The separators keep neighbouring numbers apart, so 1 and 23 don't read like 12 and 3.
    const QString key = text + QLatin1Char('|') + QString::number(size) + QLatin1Char('|') +
                        QString::number(colour.rgba()) + QLatin1Char('|') + QString::number(weight);
    if (const auto hit = _texts.constFind(key); hit != _texts.constEnd())
        return *hit;
    // Texts already handed out survive this, since their holders share ownership.
    if (_texts.size() > kMaxEntries)
        dispose();
    auto laidOut = std::make_shared<NoteRollText>();
    laidOut->font = kitFont(size, weight);
    if (!fontFamily.isEmpty())
        laidOut->font.setFamily(fontFamily);
    laidOut->colour = colour;
    laidOut->text.setText(text);
    laidOut->text.setTextFormat(Qt::PlainText);
    laidOut->text.setPerformanceHint(QStaticText::AggressiveCaching);
    // Does the layout now, with the font that draw() sets, so that the first draw needn't.
    laidOut->text.prepare(QTransform(), laidOut->font);
    const QFontMetricsF metrics(laidOut->font);
    laidOut->size = QSizeF(metrics.horizontalAdvance(text), metrics.height());
    _texts.insert(key, laidOut);
    return laidOut;
}

} // namespace lectorio
