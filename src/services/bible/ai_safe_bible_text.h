#pragma once

#include "models/bible/bible_verse_data.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;

// Bible text for the AI features, read only in a translation that may be sent
// ("kjv" or "bsb"); other translations are quoted from their substitute.
class AiSafeBibleText final {
public:
    AiSafeBibleText() = delete;

    // The text at hand when the translation may be sent, else the verse or
    // range read from the substitute; "" when it cannot be read.
    static QCoro::Task<QString> textForReference(BibleJsonService &text, QString bookId, int chapter, int firstVerse,
                                                 QString textAtHand, QString translationId,
                                                 std::optional<int> lastVerse = std::nullopt);
    static QCoro::Task<QString> verse(BibleJsonService &text, QString bookId, int chapter, QString translationId,
                                      int verse);
    static QCoro::Task<QString> verseRange(BibleJsonService &text, QString bookId, int chapter, QString translationId,
                                           int lastVerse, int firstVerse);
    [[nodiscard]] static std::optional<QList<BibleVerseData>>
    chapterVersesSync(const BibleJsonService &text, const QString &bookId, int chapter, const QString &translationId);
    [[nodiscard]] static QString labelFor(const QString &translationId);
    // "" when the translation is its own substitute.
    [[nodiscard]] static QString provenanceNote(const QString &translationId);
};

} // namespace lectorio
