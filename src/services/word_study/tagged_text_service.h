#pragma once

#include "models/word_study/word_study_verse_alignment.h"
#include "services/word_study/tagged_text_records.h"
#include "utils/async.h"

#include <QHash>
#include <QMetaObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>

namespace lectorio {

// Tagged Hebrew and Greek text: the Strong's number of each word of a
// chapter, from the tagged book files (tagged_text_offline) or else the
// backend table "tagged_original_text", and the comparison form of an
// original-language word.
class TaggedTextService final {
public:
    [[nodiscard]] static TaggedTextService &instance();
    static void resetForTesting();
    ~TaggedTextService();

    // Whether the text holds a code point of the Greek and Coptic, Greek
    // Extended or Hebrew blocks.
    [[nodiscard]] static bool hasAncientScript(QStringView text);
    // Hebrew (any Hebrew code point): the consonants and ligatures only.
    // Otherwise Greek: each letter as its unaccented small base letter, final
    // sigma as sigma; everything else dropped.
    [[nodiscard]] static QString normalizeAncient(QStringView text);
    // "LXXSW" for "swete"; "TAGNT" for a Greek ("grc") and "TAHOT" for a
    // Hebrew ("hbo") catalogue entry; none otherwise.
    [[nodiscard]] static std::optional<QString> sourceForTranslation(const QString &translationId);

    // "word|n" of each tagged word of the verse (in the translation's
    // numbering; a Hebrew verse spanning two English verses gives both).
    QCoro::Task<VerseAlignmentMap> verseStrongMap(QString bookId, int chapter, QString sourceCode, QString translationId,
                                                  int verse);
    // The number of the word's occurrence (the word already normalised),
    // else of its first occurrence, else none.
    QCoro::Task<std::optional<QString>> strongForWord(QString bookId, int chapter, QString word, int occurrence,
                                                      QString sourceCode, QString translationId, int verse);

    [[nodiscard]] static ChapterTokens _shapeChapterTokens(const QList<TaggedRow> &rows);
    [[nodiscard]] static VerseAlignmentMap _keysFor(const QList<ChapterToken> &tokens);

private:
    TaggedTextService();
    QCoro::Task<ChapterTokens> _chapterTokens(QString bookId, int chapter, QString sourceCode);
    QCoro::Task<ChapterTokens> _fetchChapter(QString bookId, int chapter, QString sourceCode);
    QCoro::Task<QList<TaggedRow>> _chapterRows(QString bookId, int chapter, QString sourceCode);

    QHash<QString, ChapterTokens> _chapterCache;
    std::map<QString, SharedTask<ChapterTokens>> _chapterLoads;
    QMetaObject::Connection _packChanges;
};

} // namespace lectorio
