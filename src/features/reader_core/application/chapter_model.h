#pragma once

// The reader's chapter: the translation's book list, the chapter's verses,
// the parallel translation's chapters and the revision of what is marked on
// them, all read through the text service it is given. A load that finishes
// for a translation or chapter no longer open is dropped.

#include "features/reader_core/application/parallel_chapters.h"
#include "models/bible/bible_verse_data.h"
#include "models/study/markup.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;
class TranslationStore;

class ChapterModel final : public QObject {
    Q_OBJECT
public:
    enum class LoadState { loading, ready, failed };
    // Applies the change a finished load makes; the reader defers it while it builds.
    using Apply = std::function<void(std::function<void()> change)>;

    ChapterModel(BibleJsonService &text, TranslationStore &translations, ParallelChapterLoaders parallel, Apply apply,
                 QObject *parent = nullptr);

    [[nodiscard]] BibleJsonService &text() const { return _text; }

    // Opens the translation: another one than the loaded one closes the chapter and starts its load.
    void openTranslation(const QString &translationId);
    // The translation's book list is at hand.
    [[nodiscard]] bool translationReady(const QString &translationId) const;
    [[nodiscard]] LoadState translationState() const { return _translationState; }
    [[nodiscard]] const std::optional<QString> &loadedTranslation() const { return _loadedTranslation; }
    // The next open loads the translation again.
    void forgetTranslation() { _loadedTranslation.reset(); }

    // Opens the chapter of the loaded translation; false when it was open already. Its
    // neighbours within chapterCount are read ahead into the text service.
    bool openChapter(const QString &translationId, const QString &bookId, int chapter, int chapterCount);
    // Loads the open chapter again.
    void reloadChapter();
    // The route named a chapter the translation cannot place.
    void chapterUnplaced() { _versesState = LoadState::failed; }
    [[nodiscard]] const std::optional<QString> &book() const { return _book; }
    [[nodiscard]] std::optional<int> chapter() const { return _chapter; }
    [[nodiscard]] const QList<BibleVerseData> &verses() const { return _verses; }
    [[nodiscard]] LoadState versesState() const { return _versesState; }
    // Counts the chapter loads started; a new one lays the rows out anew.
    [[nodiscard]] quint64 chapterGeneration() const { return _chapterGeneration; }

    // The second translation printed beneath translationId, if any.
    [[nodiscard]] std::optional<QString> parallelTranslationId(const QString &translationId) const;
    [[nodiscard]] ParallelChapterCache &parallel() const { return *_parallel; }
    void setParallelLoaders(ParallelChapterLoaders loaders);

    // The open chapter's marks as last seen; false when they are the same.
    bool noteShownMarks(QList<Markup> marks);
    // Counts changes of the open chapter's marks, of the selection and of the sounding verse.
    [[nodiscard]] quint64 marksRevision() const { return _marksRevision; }
    void marksChanged() { ++_marksRevision; }

Q_SIGNALS:
    // A parallel chapter arrived or failed.
    void parallelChanged();

private:
    void _startChapterLoad(const QString &translationId, const QString &bookId, int chapter);
    void _adoptParallel(ParallelChapterLoaders loaders);

    BibleJsonService &_text;
    TranslationStore &_translations;
    Apply _apply;
    ParallelChapterCache *_parallel = nullptr;

    std::optional<QString> _loadedTranslation;
    LoadState _translationState = LoadState::loading;
    quint64 _translationGeneration = 0;
    std::optional<QString> _book;
    std::optional<int> _chapter;
    LoadState _versesState = LoadState::loading;
    QList<BibleVerseData> _verses;
    quint64 _chapterGeneration = 0;
    QList<Markup> _shownMarks;
    quint64 _marksRevision = 0;
};

} // namespace lectorio
