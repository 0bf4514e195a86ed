/*
 * Loads the synthesis of a verse: it reads the text, has the weight service generate senses, and
 * keeps those that can be placed on the verse's words. The loader holds one shared load per key,
 * so callers asking for the same verse, translation and mode join the same work. While a load
 * runs, partial answers pass through a sink to the fanout, which hands them to that key's
 * listeners and replays the latest one to those who join late. A successful load stays in the
 * table for later callers, while a failed one is taken out so that the next request starts anew.
 */
#include "features/synthesis/application/devotional_synthesis_loader.h"

#include "services/analysis/interpretive_weight_service.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/state_error.h"

namespace lectorio {
namespace {

const QString kHardTradition = QStringLiteral("modern");

struct SynthesisPassage {
    QString reference;
    QString text;
};

QCoro::Task<SynthesisPassage> loadSynthesisPassage(BibleJsonService *source, QString bookId, int chapter, int verse,
                                                   QString translation)
{
    if (!source)
        throw StateError(QStringLiteral("The synthesis was given no Bible text to read."));
    BibleJsonService &bible = *source;
    QCoro::Task<> loadingIndex = bible.loadBibleData(translation);
    // The translation has to be loaded before its book data is asked for below.
    co_await std::move(loadingIndex);
    const std::optional<BibleBookMeta> meta = bible.getBookMeta(bookId, translation);
    // A book without metadata is named by its id, so the reference can still be formed: John, 3
    // and 16 give "John 3:16".
    const QString bookName = meta ? meta->name : bookId;
    QString raw;
    try {
        QCoro::Task<QString> verseText = bible.getVerse(bookId, chapter, verse, translation);
        raw = co_await std::move(verseText);
    } catch (const std::exception &) {
        // A book or chapter the translation lacks reads as an empty verse.
    }
    const QString reference = QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse);
    const QString text = WordStudyService::cleanDisplayText(raw).trimmed();
    // Also reached after a failed read above, where the raw text stayed empty. A verse that is
    // blank once cleaned fails the same way, so later steps always have text to work with.
    if (text.isEmpty())
        throw StateError(QStringLiteral("The passage text for %1 could not be loaded.").arg(reference));
    co_return SynthesisPassage{reference, text};
}

QCoro::Task<DevotionalSynthesisData> loadSynthesis(BibleJsonService *text, QString bookId, int chapter, int verse,
                                                   QString translation, bool hard, SynthesisPreviewListener sink,
                                                   bool retried)
{
    QCoro::Task<SynthesisPassage> reading = loadSynthesisPassage(text, bookId, chapter, verse, translation);
    const SynthesisPassage passage = co_await std::move(reading);
    // Only the hard mode names a tradition; otherwise the selection gets none. Previews and the
    // final choice use the same value.
    const std::optional<QString> tradition = hard ? std::optional<QString>(kHardTradition) : std::nullopt;
    // Named, not a temporary of the awaited call: g++ 12 destroys such temporaries twice.
    InterpretiveWeightService::OnPartial onPartial = [sink, passage, tradition](const InterpretiveWeight &partial) {
        // Partial answers that have no sense yet are not passed on, so a listener's first preview
        // comes from an answer with at least one.
        if (!partial.senses.isEmpty() && sink)
            sink(buildSynthesisPreview(partial, passage.reference, passage.text, tradition));
    };
    QCoro::Task<InterpretiveWeight> generating =
        InterpretiveWeightService().generate(passage.reference, passage.text, translation, std::move(onPartial), retried);
    const InterpretiveWeight weight = co_await std::move(generating);
    // An answer with no senses at all fails at once; the second attempt below is only for senses
    // that did not match the verse.
    if (weight.senses.isEmpty())
        throw StateError(QStringLiteral("No interpretive senses found for %1 — check your connection and try again.")
                             .arg(passage.reference));
    QList<DevotionalSenseItem> senses = selectSynthesisBoardSenses(passage.text, weight, tradition);
    // A board needs two senses. If five are generated but only one is selected, the first pass
    // calls itself with retried set; if the second pass again selects fewer than two, the error at
    // the end is thrown, so there are at most two attempts.
    if (senses.size() >= 2)
        co_return DevotionalSynthesisData{weight, passage.reference, passage.text, std::move(senses)};
    if (!retried) {
        // Once more with a fresh answer: the cached one may have quoted words the verse lacks.
        QCoro::Task<DevotionalSynthesisData> fresh =
            loadSynthesis(text, bookId, chapter, verse, translation, hard, sink, true);
        co_return co_await std::move(fresh);
    }
    throw StateError(
        QStringLiteral("This passage's interpretive senses could not be matched to its words — try again in a moment."));
}

} // namespace

SynthesisPreview buildSynthesisPreview(const InterpretiveWeight &weight, const QString &passageRef,
                                       const QString &passageText, const std::optional<QString> &tradition)
{
    QList<DevotionalSenseItem> senses = selectSynthesisBoardSenses(passageText, weight, tradition);
    // The highlights are derived from the senses, so this has to come before the senses are moved
    // into the result.
    QList<ReferenceHighlight> highlights = synthesisBoardHighlights(senses, weight.highlights);
    return {std::move(highlights), passageRef, passageText, std::move(senses)};
}

QList<ReferenceHighlight> devotionalSynthesisHighlights(const DevotionalSynthesisData &data)
{
    // Uses the same derivation as the previews, so the finished board marks words by the same
    // rule.
    return synthesisBoardHighlights(data.senses, data.weight.highlights);
}

void SynthesisPreviewFanout::listen(const QString &key, SynthesisPreviewListener callback,
                                    const DevotionalSynthesisLoad &load)
{
    // The id lets this one listener be removed later; callbacks themselves cannot be compared.
    const quint64 id = ++_nextId;
    _listeners[key].append({id, callback});
    // A listener that joins a running load is called with the latest preview before listen
    // returns, instead of waiting for the next partial.
    if (const auto latest = _latest.constFind(key); latest != _latest.constEnd())
        callback(*latest);
    startDetached(_forgetWhenDone(this, key, id, load));
}

QCoro::Task<> SynthesisPreviewFanout::_forgetWhenDone(SynthesisPreviewFanout *fanout, QString key, quint64 id,
                                                      DevotionalSynthesisLoad load)
{
    try {
        QCoro::Task<DevotionalSynthesisData> waiting = load.get();
        co_await std::move(waiting);
    } catch (...) {
        // The load's own callers see its error.
    }
    // Looked up only after the wait, since the table may have changed meanwhile and an earlier
    // iterator could be invalid.
    auto found = fanout->_listeners.find(key);
    if (found == fanout->_listeners.end())
        co_return;
    found->removeIf([id](const Listener &listener) { return listener.id == id; });
    // The key goes with its last listener, so finished loads leave no empty lists behind.
    if (found->isEmpty())
        fanout->_listeners.erase(found);
}

void SynthesisPreviewFanout::emitPreview(const QString &key, const SynthesisPreview &preview)
{
    // Stored before the callbacks run: a listener added from within one gets this preview by
    // replay, and the loop over the copy does not call it a second time.
    _latest.insert(key, preview);
    // A copy: a listener may add or drop listeners.
    const QList<Listener> listeners = _listeners.value(key);
    for (const Listener &listener : listeners)
        listener.callback(preview);
}

// After this, a late listener gets no replay; it takes the result from the load itself.
void SynthesisPreviewFanout::settle(const QString &key) { _latest.remove(key); }

DevotionalSynthesisLoader &DevotionalSynthesisLoader::instance()
{
    static DevotionalSynthesisLoader loader;
    return loader;
}

QString DevotionalSynthesisLoader::keyOf(const QString &bookId, int chapter, int verse, const QString &translation,
                                         bool hard)
{
    // All values are filled in by one call, so a percent sign inside one is not taken for a
    // placeholder. Each part that changes the result belongs in the key, for example
    // "kjv|john|3|16|false".
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(translation, bookId, QString::number(chapter), QString::number(verse),
             hard ? QStringLiteral("true") : QStringLiteral("false"));
}

DevotionalSynthesisLoad DevotionalSynthesisLoader::load(const QString &bookId, int chapter, int verse,
                                                        const QString &translation, bool hard,
                                                        SynthesisPreviewListener onPreview)
{
    const QString key = keyOf(bookId, chapter, verse, translation, hard);
    std::shared_ptr<DevotionalSynthesisLoad::State> state = _loads.value(key);
    if (!state) {
        state = std::make_shared<DevotionalSynthesisLoad::State>();
        // Stored before it starts, so that a failure without a pause can free it.
        _loads.insert(key, state);
        // The coroutine runs at once up to its first real pause, so previews may be emitted, or
        // the load may fail, before this line returns.
        state->task.emplace(_run(key, bookId, chapter, verse, translation, hard, state));
    }
    const DevotionalSynthesisLoad shared(state);
    // Previews emitted before this point are not lost, because the fanout replays the latest one.
    if (onPreview)
        _previews.listen(key, std::move(onPreview), shared);
    return shared;
}

// Takes its arguments by value, since the references given to load() may be gone after the first
// pause. The state is passed in so that a failure can tell whether the table still holds this
// load.
QCoro::Task<DevotionalSynthesisData> DevotionalSynthesisLoader::_run(QString key, QString bookId, int chapter,
                                                                     int verse, QString translation, bool hard,
                                                                     std::shared_ptr<DevotionalSynthesisLoad::State> state)
{
    DevotionalSynthesisLoader &loader = instance();
    SynthesisPreviewListener sink = [key](const SynthesisPreview &preview) {
        instance()._previews.emitPreview(key, preview);
    };
    try {
        QCoro::Task<DevotionalSynthesisData> loading =
            loadSynthesis(loader._text, bookId, chapter, verse, translation, hard, std::move(sink), false);
        DevotionalSynthesisData data = co_await std::move(loading);
        loader._previews.settle(key);
        co_return data;
    } catch (...) {
        // Removes the entry only if it is still this load's own; another load stored under the
        // same key stays.
        if (loader._loads.value(key) == state)
            loader._loads.remove(key);
        // Clears the failed load's preview, so a new attempt under the same key does not begin by
        // replaying it.
        loader._previews.settle(key);
        // Passed on so that those waiting on the task receive the error.
        throw;
    }
}

QCoro::Task<> DevotionalSynthesisLoader::warm(QString bookId, int chapter, int verse, QString translation, bool hard)
{
    const DevotionalSynthesisLoad shared = load(bookId, chapter, verse, translation, hard);
    // The load is a parameter and not a capture: parameters are copied into the coroutine's frame,
    // while captures would go with the temporary lambda at the end of this statement.
    startDetached([](DevotionalSynthesisLoad pending) -> QCoro::Task<> {
        try {
            QCoro::Task<DevotionalSynthesisData> waiting = pending.get();
            co_await std::move(waiting);
        } catch (...) {
            // A warm-up only starts the load; whoever shows it reports its failure.
        }
    }(shared));
    // Ends without waiting for the load, so awaiting warm() does not tell that the data is ready.
    co_return;
}

} // namespace lectorio
