#pragma once

// Loads the evidence behind a quiz answer with fixed limits: at most three
// passages of at most five verses, the documents citing them, and at most
// four commentators on the first passage that has any. Its operations are
// function members, so a host (or a test) can drive the why sheet from other
// sources; `app` builds the one the program uses.

#include "features/review/application/quiz_why_evidence.h"
#include "features/review/application/quiz_why_source.h"
#include "utils/async.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class BibleJsonService;

struct QuizVerseLine final {
    int number = 0;
    QString text;
    bool operator==(const QuizVerseLine &) const = default;
};
using QuizVerseLines = QList<QuizVerseLine>;

struct QuizWhyPassage final {
    QuizVerseRef ref;
    // "Romans 8:28" or "Psalms 73:25–28".
    QString reference;
    // Started when the passage is made; a failure gives an empty list.
    std::shared_ptr<SharedTask<QuizVerseLines>> lines;
};

struct QuizWhyPassages final {
    QList<QuizWhyPassage> passages; // at most three
    int total = 0;                  // every reference, shown or not
};

// Installed commentaries on one verse, by book display name.
using QuizWhyInstalledCommentaries = std::function<QList<CommentaryEntry>(const QString &bookName, int chapter, int verse)>;

struct QuizWhyLoader final {
    std::function<QCoro::Task<QuizVerseLines>(QuizVerseRef ref)> verseLines;
    std::function<QCoro::Task<QList<QuizWhyConfessionMatch>>(QString bookId, int chapter, int verse)> documentsForVerse;
    std::function<QCoro::Task<QList<CommentaryEntry>>(QuizVerseRef ref)> commentaryForVerse;
    std::function<QCoro::Task<std::optional<QuizWhySectionMatch>>(QString documentId, QString sectionId)> loadSection;
    std::function<QString(const QString &bookId)> bookName;
    // The translation id in upper case, shown beside each passage.
    QString translationLabel;

    // Text from the translation (lower-cased; no lines without the text
    // service), names from the canon, the confession library, and the
    // installed commentaries (when given) followed by the catalogue's remarks.
    [[nodiscard]] static QuizWhyLoader app(BibleJsonService *text, QuizWhyInstalledCommentaries installed,
                                           const QString &translationId);

    // The source's section; none without one or when it fails to load.
    [[nodiscard]] QCoro::Task<std::optional<QuizWhySectionMatch>> section(QuizWhySource source) const;
    // The source's own references, else the matched section's proof texts.
    [[nodiscard]] static QList<QuizVerseRef> refs(const QuizWhySource &source,
                                                  const std::optional<QuizWhySectionMatch> &match);
    // The first three passages, their lines started at once.
    [[nodiscard]] QuizWhyPassages passages(const QList<QuizVerseRef> &refs) const;
    // The documents citing the first three passages, verse by verse one after
    // another, merged with the own section first.
    [[nodiscard]] QCoro::Task<QList<QuizWhyConfessionMatch>> confessions(QList<QuizVerseRef> refs,
                                                                         std::optional<QuizWhySectionMatch> own) const;
    // The voices of the first of the three passages that has any.
    [[nodiscard]] QCoro::Task<QuizWhyVoices> voices(QList<QuizVerseRef> refs) const;
};

// The verses of a chapter's texts whose numbers the reference covers, in
// chapter order, blank ones left out.
[[nodiscard]] QuizVerseLines quizWhyVerseLines(const QMap<int, QString> &chapter, const QuizVerseRef &ref);

} // namespace lectorio
