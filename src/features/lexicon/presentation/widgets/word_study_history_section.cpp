/*
 * Fetches a word's history figures asynchronously and adds the history panel once they are there.
 * The section starts hidden, and its constructor launches _load, which awaits the lookup and
 * passes the result to _settle. An empty result and a failure take the same path: the section
 * stays hidden and still reports itself settled.
 */
#include "features/lexicon/presentation/widgets/word_study_history_section.h"

#include "services/lexicon/index/lexeme_index.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexicon/application/lexicon_provider_values.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

// The number is taken by value so that the coroutine frame owns it across both awaits. A missing
// index, corpus or record ends in an empty result, not an exception.
QCoro::Task<std::optional<WordHistoryDigest>> indexedHistoryDigest(QString strong)
{
    QCoro::Task<LexemeIndexPtr> loading = LexemeIndex::load();
    const LexemeIndexPtr index = co_await std::move(loading);
    QCoro::Task<LexiconBookNames> naming = lexiconBookNamesValue();
    const LexiconBookNames names = co_await std::move(naming);
    const LexemeCorpus *corpus = index ? index->corpusFor(strong) : nullptr;
    const LexemeRecord *record = corpus ? corpus->record(strong) : nullptr;
    if (!record)
        co_return std::nullopt;
    const LexemeStats stats = LexemeStats::from(*corpus, *record);
    // Rows are built only when the digest is called, after this coroutine has finished, so the
    // lambda holds copies of both values.
    co_return WordHistoryDigest([stats, names] { return historyRows(stats, names); });
}

} // namespace

WordStudyHistorySection::WordStudyHistorySection(QString strong, QString headword, VerseActionsServices actions,
                                                 WordHistoryLookup lookup, QWidget *parent)
    : QWidget(parent), _strong(std::move(strong)), _headword(std::move(headword)), _actions(std::move(actions))
{
    setObjectName(QStringLiteral("WordStudyHistorySection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    hide();
    if (!lookup)
        lookup = indexedHistoryDigest;
    // A lookup that completes without suspending can settle inside this constructor, before anyone
    // could connect to settled(); callers need to check isSettled() too.
    startDetached(_load(this, std::move(lookup)));
}

// Static with a guarded pointer, because the section may be destroyed while the lookup is
// suspended. It is read unchecked only before the await. The lookup is a parameter so that a
// lambda coroutine's captures stay alive until it ends.
QCoro::Task<> WordStudyHistorySection::_load(QPointer<WordStudyHistorySection> section, WordHistoryLookup lookup)
{
    std::optional<WordHistoryDigest> digest;
    try {
        QCoro::Task<std::optional<WordHistoryDigest>> looking = lookup(section->_strong);
        digest = co_await std::move(looking);
    } catch (...) {
        // A failed load leaves the section empty; the study around it stands.
        digest.reset();
    }
    if (section)
        section->_settle(std::move(digest));
}

void WordStudyHistorySection::_settle(std::optional<WordHistoryDigest> digest)
{
    // Flag and signal change together, with the flag first, so a slot that asks isSettled() gets
    // true.
    const auto settle = [this] {
        _settled = true;
        Q_EMIT settled();
    };
    if (!digest) {
        settle();
        return;
    }
    _panel = new LexemeHistoryPanel(LexemeHistoryPanelInputs{_strong, _headword, true, std::move(*digest), _actions},
                                    this);
    _panel->setObjectName(QStringLiteral("wsh-") + _strong);
    layout()->addWidget(_panel);
    show();
    // Settled once the panel knows whether the device holds a reading, which shapes its height.
    if (_panel->storedReadingAnswered())
        settle();
    else
        connect(_panel, &LexemeInsightPanelFrame::storedReadingSettled, this, settle, Qt::SingleShotConnection);
}

} // namespace lectorio
