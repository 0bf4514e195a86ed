#pragma once

#include "data/bible_study_snapshot.h"
#include "services/study/passage_study_source.h"
#include "models/hymns/hymn_library.h"
#include "models/study/study_pack.h"
#include "services/sync/bible_study_store_sync.h"
#include "utils/async.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class LocalBibleStudyRepository;

// A link of a verse's passage: the link, the passage at its other end and
// whether it leaves the verse's passage.
struct ReferenceHit final {
    ReferenceLink link;
    BiblePassage other;
    bool outgoing = false;
};

// A verse note shown at a verse, with the appearance that puts it there.
struct VerseNoteHit final {
    VerseNote note;
    VerseNoteAppearance appearance;
};

// A hymn found for a verse: the hymn, the reference of it that covers the
// verse and, for each hymnal that prints it, that hymnal's setting.
struct HymnLookupResult final {
    Hymn hymn;
    HymnScriptureRef scriptureRef;
    std::optional<HymnalSource> hymnal;
    std::optional<Tune> tune;
    std::optional<QString> hymnNumber;
    std::optional<QString> audioUrl;
    std::optional<QString> audioUrlPiano;
    std::optional<QString> audioUrlOrgan;
    // By sort order, ascending.
    QList<HymnExternalLink> externalLinks;
};

// The user's study data: passages, topics, references, notes, marks and
// their links, for the namespace it was loaded for. Every change assigns new
// lists, saves them under that namespace, hands them to the push and then
// notifies. Nothing is saved before a load has finished, and nothing at all
// after a failed load until a load succeeds.
class BibleStudyStore final : public BibleStudyStoreSync, public PassageStudySource {
    Q_OBJECT
public:
    using CommentaryLoader = std::function<QCoro::Task<QList<CommentaryCompactIndex>>()>;
    // Where saved snapshots go to be pushed, with the namespace they belong to.
    using PushTarget = std::function<void(BibleStudySnapshot, QString)>;

    // Every user's topics hold the built-in ones (defaultTopics).
    explicit BibleStudyStore(QObject *parent = nullptr);
    // Built-in topics from `defaults` (an empty function: none).
    explicit BibleStudyStore(std::function<QList<Topic>()> defaults, QObject *parent = nullptr);
    ~BibleStudyStore() override;

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loaded after a failed load: changes stay in memory and fail to save.
    [[nodiscard]] bool isReadOnly() const { return _readOnly; }
    [[nodiscard]] bool isSyncing() const { return _syncing; }
    // The namespace the data can be saved under; empty while not loaded or
    // read-only.
    [[nodiscard]] QString loadedNamespace() const override;

    [[nodiscard]] const QList<BiblePassage> &passages() const { return _data.passages; }
    [[nodiscard]] const QList<Topic> &topics() const { return _data.topics; }
    [[nodiscard]] const QList<ReferenceLink> &references() const { return _data.references; }
    [[nodiscard]] const QList<StudyNote> &notes() const { return _data.notes; }
    [[nodiscard]] const QList<Markup> &markups() const { return _data.markups; }
    [[nodiscard]] const PassageTopicMap &passageTopics() const { return _data.passageTopics; }
    [[nodiscard]] const QList<CommentaryCompactIndex> &commentaries() const { return _data.commentaries; }
    [[nodiscard]] const QList<VerseNote> &verseNotes() const { return _data.verseNotes; }
    [[nodiscard]] const QList<VerseNoteAppearance> &verseNoteAppearances() const { return _data.verseNoteAppearances; }
    [[nodiscard]] const QStringList &deletedTopicIds() const { return _data.deletedTopicIds; }
    [[nodiscard]] bool isLoadingCommentaries() const { return _loadingCommentaries; }
    [[nodiscard]] bool commentariesHydrated() const { return _commentariesHydrated; }
    // The installed hymnals' library; none until first loaded.
    [[nodiscard]] const std::optional<HymnLibrary> &hymnLibrary() const { return _hymnLibrary; }

    [[nodiscard]] BibleStudySnapshot currentSnapshot() const override { return _data; }
    // Takes a merged pull: saves it locally (no push) and notifies.
    QCoro::Task<> refreshFromSync(BibleStudySnapshot snapshot) override;
    void setSyncing(bool syncing) override;

    void setPushTarget(PushTarget target);
    void setCommentaryLoader(CommentaryLoader loader);
    // Loads through the installed commentaries' storage (loadAllInstalled).
    void useInstalledCommentaries();
    // Loads the commentary indexes once.
    QCoro::Task<> hydrateCommentaries();
    QCoro::Task<> reloadCommentariesFromStorage();
    // Loads the hymn library once.
    QCoro::Task<> hydrateHymnLibrary();
    // Takes the hymn data service's installed library and notifies; a reload
    // that a later one overtook keeps nothing. Errors reach the caller and
    // leave the library as it was.
    QCoro::Task<> reloadHymnsFromStorage();

    // Queries: plain scans of the lists, nothing cached.
    [[nodiscard]] std::optional<BiblePassage> getPassageById(const QString &passageId) const override;
    [[nodiscard]] QList<BiblePassage> getPassagesContainingVerse(const QString &book, int chapter, int verse) const;
    [[nodiscard]] QList<BiblePassage> getPassagesForTopic(const QString &topicId) const;
    [[nodiscard]] int getPassageCountForTopic(const QString &topicId) const;
    [[nodiscard]] QList<ReferenceLink> getReferencesForPassage(const QString &passageId) const override;
    [[nodiscard]] QList<ReferenceHit> getReferencesForVerse(const QString &book, int chapter, int verse) const;
    [[nodiscard]] QList<Topic> getTopicsForPassage(const QString &passageId) const override;
    [[nodiscard]] QList<Topic> getTopicsForVerse(const QString &book, int chapter, int verse) const;
    [[nodiscard]] QList<StudyNote> getNotesForPassage(const QString &passageId) const override;
    [[nodiscard]] std::optional<StudyNote> getNoteForPassage(const QString &passageId) const;
    [[nodiscard]] QList<StudyNote> getNotesForVerse(const QString &book, int chapter, int verse) const;
    [[nodiscard]] std::optional<VerseNote> getVerseNoteById(const QString &verseNoteId) const;
    [[nodiscard]] QList<VerseNoteHit> getVerseNoteAppearancesForVerse(const QString &bookId, int chapter, int verse) const;
    [[nodiscard]] QList<Markup> getReaderMarksForChapter(const QString &bookId, int chapter) const;
    // One result per hymnal appearance of each hymn reference covering the
    // verse (book ids ignoring case); empty before the library is loaded.
    [[nodiscard]] QList<HymnLookupResult> getHymnsForVerse(const QString &bookId, int chapter, int verse) const;
    [[nodiscard]] QList<CommentaryEntry> getCommentariesForVerse(const QString &bookName, int chapter, int verse) const;
    // At most six, in index, chapter and verse order.
    [[nodiscard]] QList<CommentaryEntry> getCommentariesForRange(const QString &bookName,
                                                                 std::optional<int> chapter = std::nullopt) const;

    QMetaObject::Connection onChanged(QObject *context, std::function<void()> onChange) override;

    // Mutations: each assigns its new lists before it first waits, then saves.
    QCoro::Task<> deleteStudy(QString passageId);
    QCoro::Task<Topic> addTopic(QString name, QString color, std::optional<QString> description = std::nullopt);
    QCoro::Task<> updateTopic(QString topicId, std::optional<QString> name = std::nullopt,
                              std::optional<QString> color = std::nullopt,
                              std::optional<QString> description = std::nullopt);
    QCoro::Task<> deleteTopic(QString topicId);
    QCoro::Task<> assignTopicToPassage(QString passageId, QString topicId);
    QCoro::Task<> removeTopicFromPassage(QString passageId, QString topicId);
    QCoro::Task<> addReference(QString fromPassageId, QString toPassageId, ReferenceType type,
                               std::optional<QString> note = std::nullopt);
    QCoro::Task<> updateReference(QString referenceId, ReferenceType type, std::optional<QString> note = std::nullopt);
    QCoro::Task<> removeReference(QString referenceId);
    QCoro::Task<> saveOrCreatePassageNote(QString content, QString passageId, std::optional<QString> title = std::nullopt,
                                          std::optional<QStringList> topicIds = std::nullopt);
    QCoro::Task<> removeNote(QString noteId);
    QCoro::Task<> saveOrCreateVerseNote(QString bookId, int chapter, QString content, QString title, int verse);
    QCoro::Task<QString> addVerseNoteWithAppearance(QString content, QString title, QList<VerseRef> verses);
    QCoro::Task<> updateVerseNote(QString content, QString verseNoteId, QString title);
    QCoro::Task<> removeVerseNote(QString verseNoteId);
    QCoro::Task<Markup> addReaderMark(std::optional<MarkupAnimation> animation, QString bookId, int chapter,
                                      int chapterVerseCount, QString color, bool fill, std::optional<QString> label,
                                      std::optional<TextSelection> selection, QString translationId, MarkupType type);
    QCoro::Task<> updateMarkup(QString markupId, Markup markup);
    QCoro::Task<> removeMarkup(QString markupId);
    QCoro::Task<> restoreMarkup(Markup markup);

    // Passages made from the Bible text when a range is first used.
    [[nodiscard]] std::optional<QString> passageIdForRange(const QString &bookId, int chapter, int firstVerse,
                                                           int lastVerse) const;
    QCoro::Task<std::optional<QString>> ensurePassageForRange(QString bookId, int chapter, int firstVerse, int lastVerse,
                                                              QString translationId = QStringLiteral("kjv"));
    QCoro::Task<std::optional<BiblePassage>> getDynamicPassageById(QString passageId,
                                                                   QString translationId = QStringLiteral("kjv"));
    // Fills a store without passages, links, notes and marks from a starter pack.
    QCoro::Task<> seedStudyPack(StudyPack pack);

Q_SIGNALS:
    void changed();

private:
    friend class BibleStudyStoreLifecycle;
    using PendingPassage = SharedTask<std::optional<QString>>;

    [[nodiscard]] static QString _passageIdForRange(const QString &bookId, int chapter, int firstVerse, int lastVerse);
    QCoro::Task<std::optional<QString>> _createPassage(QString passageId, QString translationId);
    QCoro::Task<> _persist();
    QCoro::Task<> _materializeMissingPassages();
    void _replaceData(BibleStudySnapshot data);

    std::unique_ptr<LocalBibleStudyRepository> _repository;
    BibleStudySnapshot _data;
    bool _loaded = false;
    bool _readOnly = false;
    bool _syncing = false;
    bool _loadingCommentaries = false;
    bool _commentariesHydrated = false;
    QString _namespace;
    // Counts loads, clears and unloads: a load overtaken by a later one is dropped.
    quint64 _generation = 0;
    PushTarget _push;
    CommentaryLoader _commentaryLoader;
    std::optional<HymnLibrary> _hymnLibrary;
    quint64 _hymnReloads = 0;
    QHash<QString, std::shared_ptr<PendingPassage>> _pendingPassages;
};

// A list of passages without repeated ids; the first of each id stays.
[[nodiscard]] QList<BiblePassage> dedupePassagesById(const QList<BiblePassage> &passages);

} // namespace lectorio
