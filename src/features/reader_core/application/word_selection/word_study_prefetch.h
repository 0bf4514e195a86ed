#pragma once

// The word-to-Strong's maps (and, in a Vulgate translation, the Latin forms
// with a lexicon entry) of every chapter in the reader's window, asked for
// once per chapter and forgotten when the chapter leaves the window. They
// tell, without a lookup, which words can be studied.

#include "models/word_study/word_study_verse_alignment.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

struct PrefetchVerse {
    int number = 0;
    QString text;
};

struct PrefetchChapter {
    int chapter = 0;
    QList<PrefetchVerse> verses;
};

class WordStudyPrefetch final {
public:
    // Answers may come in any order; a failed request never answers.
    struct Requests {
        // The maps of the given verses of one chapter, by verse number.
        std::function<void(const QString &bookId, int chapter, const QString &translationId, const QList<int> &verses,
                           std::function<void(QHash<int, VerseAlignmentMap>)> done)>
            alignChapter;
        std::function<void(const QStringList &forms, std::function<void(QSet<QString>)> done)> formsWithEntries;
    };

    // The word-study and Latin lexicon services.
    [[nodiscard]] static Requests programRequests();

    // `stored` runs after an answer was kept.
    explicit WordStudyPrefetch(Requests requests = programRequests(), std::function<void()> stored = {});

    // The current chapter first, then the segments above, then those below.
    void prefetchWindow(const QList<PrefetchChapter> &window, const QString &bookId, const QString &translationId);

    // The number of a normalised word's occurrence, else of its first occurrence.
    [[nodiscard]] std::optional<QString> strongForVerseToken(const QString &bookId, int chapter, const QString &word,
                                                             int occurrence, const QString &translationId,
                                                             int verse) const;
    [[nodiscard]] bool latinTokenHasData(const QString &word) const;

    [[nodiscard]] const QHash<QString, VerseAlignmentMap> &verseStrongMaps() const { return _verseStrongMaps; }
    [[nodiscard]] const QSet<QString> &alignedChapterKeys() const { return _alignedChapterKeys; }
    [[nodiscard]] const QSet<QString> &latinChapterKeys() const { return _latinChapterKeys; }
    [[nodiscard]] const QSet<QString> &latinFormsWithEntries() const { return _latinForms; }

    [[nodiscard]] static QString chapterKey(const QString &translationId, const QString &bookId, int chapter);
    [[nodiscard]] static bool isVulgate(const QString &translationId);

private:
    void _prefetchChapterAlignment(const QString &bookId, const PrefetchChapter &chapter, const QString &translationId);
    void _prefetchLatinChapterData(const QString &bookId, const PrefetchChapter &chapter, const QString &translationId);

    Requests _requests;
    std::function<void()> _stored;
    QHash<QString, VerseAlignmentMap> _verseStrongMaps;
    QSet<QString> _alignedChapterKeys;
    QSet<QString> _latinForms;
    QSet<QString> _latinChapterKeys;
    // Answers that arrive after the prefetch is gone find this expired.
    std::shared_ptr<WordStudyPrefetch *> _alive;
};

} // namespace lectorio
