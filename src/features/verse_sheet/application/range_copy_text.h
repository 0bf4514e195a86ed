#pragma once

// The text a copied range puts on the clipboard, and the card a shared range
// fits into, with the notice that names what did not fit.

#include "features/share_card/application/share_card_passage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// "\"<texts joined>\" - <reference>"; none when every text is blank.
[[nodiscard]] std::optional<QString> copiedRangeText(const QStringList &verseTexts, const QString &reference,
                                                     const QString &translationId);

struct RangeShareCard {
    ShareCardPassage passage;
    QString reference;
    // "Trimmed to fit the card: …" when verses were left out.
    std::optional<QString> notice;
    friend bool operator==(const RangeShareCard &, const RangeShareCard &) = default;
};

// The verses fitted to the card; none when all are blank.
[[nodiscard]] std::optional<RangeShareCard> fitRangeShareCard(const QList<ShareCardVerse> &verses,
                                                              const QString &bookName, int chapter, int lastVerse);

} // namespace lectorio
