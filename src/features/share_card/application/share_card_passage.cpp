/*
 * Gathers trimmed verses into one passage up to the length limit and words its reference. Blank
 * verses are skipped and do not move the first or last verse number, though one between two kept
 * verses still lies inside the printed range.
 */
#include "features/share_card/application/share_card_passage.h"

#include <QStringList>

namespace lectorio {

QString ShareCardPassage::reference(const QString &bookName, int chapter) const
{
    QString text = bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(firstVerse);
    if (lastVerse != firstVerse)
        text += QChar(0x2013) + QString::number(lastVerse);
    return text;
}

std::optional<ShareCardPassage> fitPassageToCard(const QList<ShareCardVerse> &verses)
{
    QStringList kept;
    qsizetype running = 0;
    ShareCardPassage passage;
    for (const ShareCardVerse &verse : verses) {
        const QString text = verse.text.trimmed();
        if (text.isEmpty())
            continue;
        // The first verse skips the limit test, so even an overlong one yields a card.
        if (kept.isEmpty()) {
            running = text.size();
            passage.firstVerse = verse.verse;
        } else {
            // The extra 1 is the joining space, so the count matches the final text: 500 + 1 + 399
            // is 900 and fits, one more unit ends the walk.
            const qsizetype candidate = running + 1 + text.size();
            if (candidate > kShareCardPassageLimit)
                break;
            running = candidate;
        }
        kept.push_back(text);
        passage.lastVerse = verse.verse;
    }
    if (kept.isEmpty())
        return std::nullopt;
    passage.text = kept.join(QLatin1Char(' '));
    return passage;
}

} // namespace lectorio
