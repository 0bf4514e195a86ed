#pragma once

#include "services/bible/sidecars/bible_chapter_marks.h"

#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct ParagraphSidecar;

// Paragraph starts, poetry verses and poetic lines per translation, from the
// translation's side-car or chapter by chapter from online and licensed text.
class BibleParagraphService final {
public:
    static BibleParagraphService &instance();

    [[nodiscard]] bool isParagraphStart(const QString &bookId, int chapter, const QString &translationId,
                                        int verse) const;
    [[nodiscard]] bool isPoetry(const QString &bookId, int chapter, const QString &translationId, int verse) const;
    [[nodiscard]] const QList<PoeticLine> &poeticLines(const QString &bookId, int chapter,
                                                       const QString &translationId, int verse) const;
    [[nodiscard]] bool hasCompleteLines(const QString &bookId, int chapter, const QString &translationId) const;
    [[nodiscard]] int deepestLineLevel(const QString &bookId, int chapter, const QString &translationId);
    [[nodiscard]] bool isLoaded(const QString &translationId) const;

    // Reads the translation's side-car once. A second call while it is being
    // read returns at once. A read that failed for a passing reason (network)
    // leaves the translation unread, so a later call tries again.
    QCoro::Task<> ensureLoaded(QString translationId);

    void setOnlineChapter(const QString &bookId, int chapter, bool linesComplete, const QList<int> &paragraphs,
                          const VerseMarks<PoeticLine> &lines, const QList<int> &poetry,
                          const QString &translationId);

private:
    void adopt(const QString &id, const ParagraphSidecar &sidecar);

    QHash<QString, BookVerseSets> _paragraphs;
    QHash<QString, BookVerseSets> _poetry;
    QHash<QString, BookMarks<PoeticLine>> _lines;
    QSet<QString> _completeChapters;
    QSet<QString> _completeTranslations;
    QHash<QString, int> _deepestLevel;
    QSet<QString> _loading;
    QSet<QString> _missing;
};

} // namespace lectorio
