#pragma once

// The data every dashboard card reads: one memoised cell per provider and
// key, made on first read and kept for the providers' life, so that cards
// sharing a book or scope share one load. Cards show a cell's loading,
// error or value and follow its `changed` signal.

#include "services/insights/book_term_scan.h"
#include "features/insights/application/book_commentators.h"
#include "features/insights/application/commentary_affinity.h"
#include "features/insights/application/edition_witnesses.h"
#include "features/insights/application/insights_scope.h"
#include "features/insights/application/term_frequency.h"
#include "features/insights/application/top_terms.h"
#include "features/insights/application/topic_graph.h"
#include "features/insights/application/verse_study_sources.h"
#include "services/bible/bible_canon.h"
#include "services/commentators/commentator_directory.h"
#include "services/insights/book_insights_index.h"
#include "utils/memo_cell.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace lectorio {

class BibleJsonService;
class LexiconStrongLookup;
class TranslationStore;
struct Topic;

class AssetPackStore;

class InsightsProviders final : public QObject {
    Q_OBJECT
public:
    struct Sources {
        // The verses' text: the snippets, the landscape's verse counts and the
        // edition comparisons; none reads none.
        BibleJsonService *text = nullptr;
        // The study store's topics, read (not watched) when a value is made.
        std::function<QList<Topic>()> topics;
        // Gives the top terms their lemmas; none leaves the scan's forms.
        LexiconStrongLookup *lexicon = nullptr;
        // The study store's installed commentaries, read (not watched).
        InstalledVerseCommentaries installedCommentaries;
        // Its reading translation is watched by the verse landscape.
        const TranslationStore *translations = nullptr;
        // Offers the tagged text where a book has none; none offers nothing.
        AssetPackStore *packs = nullptr;
    };

    explicit InsightsProviders(Sources sources, QObject *parent = nullptr);
    ~InsightsProviders() override;

    MemoCell<QList<CanonBook>> &canonBooks();
    // The run's one directory; empty when its read failed.
    MemoCell<CommentatorDirectory> &commentatorDirectory();
    // Ids outside the canon share one empty value, read from nowhere.
    MemoCell<BookInsightsIndex> &bookInsightsIndex(const QString &bookId);
    // The canon's name of the book; ids outside the canon share one empty name.
    MemoCell<QString> &insightsBookName(const QString &bookId);
    // "book|chapter|verse|translation": the verse's text; empty on any failure
    // and for a book outside the canon.
    MemoCell<QString> &verseSnippet(const QString &verseKey);
    MemoCell<TopicGraph> &topicGraph(const InsightsScope &scope);
    // The term cells read again after a pack is installed or removed, so an
    // installed tagged text shows without a restart.
    MemoCell<BookTermScan> &bookTermScan(const QString &bookId);
    MemoCell<FrequencySeries> &termFrequency(InsightsMeasure measure, const InsightsScope &scope,
                                             const FrequencySeed &seed);
    MemoCell<QList<TopTerm>> &topTerms(InsightsRank rank, const InsightsScope &scope);
    // One chapter's comparison of the editions, keyed by witnessesKey. One the
    // comparison service did not keep (an edition out of reach) is read again
    // when next asked for, as after a pack change.
    MemoCell<EditionWitnesses> &editionWitnesses(const QString &bookId, int chapter, const QString &translationId,
                                                 const QList<int> &verses);
    // Both commentary cards count these; ids outside the canon share one empty list.
    MemoCell<QList<CommentatorNotes>> &bookCommentators(const QString &bookId);
    // Evaluated again when the reading translation changes; it says the book's
    // commentators cover it.
    MemoCell<VerseLandscape> &verseLandscape(const InsightsScope &scope);
    // "book|chapter|verse": its voices, kept for the providers' life.
    MemoCell<QList<CommentaryVoice>> &verseCommentary(const QString &verseKey);
    // The first seven distinctive terms as lexeme seeds, labelled with their short glosses.
    MemoCell<QList<FrequencySeed>> &defaultFrequencySeeds(const InsightsScope &scope);

    // Who reads with whom in the scope, once the book's index has loaded.
    MemoCell<CommentaryAffinity> &commentaryAffinity(const InsightsScope &scope);

    [[nodiscard]] AssetPackStore *packs() const { return _sources.packs; }
    [[nodiscard]] BibleJsonService *text() const { return _sources.text; }

    // The study store's name of the topic, else its id in title case.
    [[nodiscard]] QString topicLabel(const QString &topicId) const;

private:
    template <typename Key, typename T> using Cells = QHash<Key, std::shared_ptr<MemoCell<T>>>;
    template <typename Key, typename T, typename Evaluate>
    MemoCell<T> &_cell(Cells<Key, T> &cells, const Key &key, Evaluate evaluate);
    // A cell evaluated again after every pack change.
    template <typename Key, typename T, typename Evaluate>
    MemoCell<T> &_packCell(Cells<Key, T> &cells, const Key &key, Evaluate evaluate);

    Sources _sources;
    std::unique_ptr<MemoCell<QList<CanonBook>>> _canonBooks;
    std::unique_ptr<MemoCell<CommentatorDirectory>> _directory;
    Cells<QString, BookInsightsIndex> _indexes;
    Cells<QString, QString> _bookNames;
    Cells<QString, QString> _snippets;
    Cells<InsightsScope, TopicGraph> _graphs;
    Cells<QString, BookTermScan> _scans;
    Cells<QString, FrequencySeries> _series;
    Cells<QString, QList<TopTerm>> _topTerms;
    Cells<InsightsScope, QList<FrequencySeed>> _seeds;
    Cells<QString, EditionWitnesses> _witnesses;
    Cells<InsightsScope, CommentaryAffinity> _affinities;
    Cells<QString, QList<CommentatorNotes>> _bookCommentators;
    Cells<InsightsScope, VerseLandscape> _landscapes;
    Cells<QString, QList<CommentaryVoice>> _verseVoices;
};

} // namespace lectorio
