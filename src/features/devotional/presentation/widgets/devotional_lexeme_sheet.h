#pragma once

// The Hebrew or Greek lexeme behind a word of a devotional passage: its
// heading (headword, pronounce button, transliteration, definition) and, for
// readers past the beginner stage, how the translation renders it.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "models/word_study/word_study_result.h"
#include "services/word_study/word_study_service.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The lexeme's heading block; the word steps reuse it.
class DevotionalLexiconHeader final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalLexiconHeader(const WordStudyResult &result, QWidget *parent = nullptr);

    // The entry's lemma, else the result's word.
    [[nodiscard]] static QString headwordOf(const WordStudyResult &result);
    // The trimmed transliteration, none when blank.
    [[nodiscard]] static std::optional<QString> transliterationOf(const WordStudyResult &result);
};

struct DevotionalLexemeRequest {
    QString bookId;
    int chapter = 0;
    int occurrence = 0;
    QString translationId;
    int verse = 0;
    QString word; // as written in the verse
};

// The sheet's content over a lookup: a spinner, the missing-entry text, or
// the heading and (past beginner) the renderings chart.
class DevotionalLexemeSheetContent final : public QWidget {
    Q_OBJECT
public:
    DevotionalLexemeSheetContent(QString word, WordLookup lookup, ScriptureFamiliarity familiarity,
                                 Router *router, QWidget *parent = nullptr);

    static inline const QString kMissingPrefix = QStringLiteral("No lexicon entry for \u201C");

    [[nodiscard]] static QString missingText(const QString &word);

private:
    static QCoro::Task<> _awaitFast(QPointer<DevotionalLexemeSheetContent> self, WordLookup lookup);
    static QCoro::Task<> _awaitEnriched(QPointer<DevotionalLexemeSheetContent> self, WordLookup lookup);
    void _showFast(const std::optional<WordStudyResult> &result);
    void _showEnriched(const WordStudyResult &result);

    QString _word;
    ScriptureFamiliarity _familiarity;
    Router *_router;
    QWidget *_body;
};

// Opens the sheet over the window of the context; completes when it closes.
QCoro::Task<> showDevotionalLexemeSheet(QPointer<QWidget> context, DevotionalScriptureServices services,
                                        DevotionalLexemeRequest request);

} // namespace lectorio
