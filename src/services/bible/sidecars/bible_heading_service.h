#pragma once

#include "services/bible/sidecars/bible_chapter_marks.h"

#include <QMap>
#include <QStringList>

#include <optional>
#include <utility>

namespace lectorio {

struct BibleVerseData;

// Heading lines printed before verses of online and licensed translations,
// and the split of verse text from its heading.
class BibleHeadingService final {
public:
    static BibleHeadingService &instance();

    void setOnlineChapter(const QString &bookId, int chapter, const VerseMarks<QString> &headings,
                          const QString &translationId);
    [[nodiscard]] const QStringList &linesFor(const QString &bookId, int chapter, const QString &translationId,
                                              int verse) const;
    // (verse text, heading or none).
    [[nodiscard]] std::pair<QString, std::optional<QString>> splitTitle(const QString &bookId, int chapter,
                                                                        const QString &text,
                                                                        const QString &translationId,
                                                                        int verse) const;
    // Verse number → display text, in verse order.
    [[nodiscard]] QMap<int, QString> withoutHeadings(const QString &bookId, int chapter,
                                                     const QString &translationId,
                                                     const QList<BibleVerseData> &verses) const;

private:
    QHash<QString, BookMarks<QString>> _headings;
};

} // namespace lectorio
