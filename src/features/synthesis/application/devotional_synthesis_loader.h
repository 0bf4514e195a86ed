#pragma once

// The interpretive synthesis of one verse: its text, its analysis and the
// senses on the board, loaded once per passage and shared by everyone who
// asks for it (the session's warm-up, the step view and the full screen),
// with previews of the board while the analysis streams.

#include "features/synthesis/application/synthesis_board.h"
#include "models/analysis/interpretive_weight.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class BibleJsonService;

struct DevotionalSynthesisData final {
    InterpretiveWeight weight;
    // "<book name> <chapter>:<verse>".
    QString passageRef;
    QString passageText;
    // Two or three, in the analysis's order.
    QList<DevotionalSenseItem> senses;
    friend bool operator==(const DevotionalSynthesisData &, const DevotionalSynthesisData &) = default;
};

// The board so far while the analysis streams; senses may be empty.
struct SynthesisPreview final {
    QList<ReferenceHighlight> highlights;
    QString passageRef;
    QString passageText;
    QList<DevotionalSenseItem> senses;
    friend bool operator==(const SynthesisPreview &, const SynthesisPreview &) = default;
};

using SynthesisPreviewListener = std::function<void(const SynthesisPreview &)>;

[[nodiscard]] SynthesisPreview buildSynthesisPreview(const InterpretiveWeight &weight, const QString &passageRef,
                                                     const QString &passageText, const std::optional<QString> &tradition);
// The highlights the game and the screens tint the verse with.
[[nodiscard]] QList<ReferenceHighlight> devotionalSynthesisHighlights(const DevotionalSynthesisData &data);

// One pending or finished load; every copy awaits the same outcome.
class DevotionalSynthesisLoad final {
public:
    [[nodiscard]] QCoro::Task<DevotionalSynthesisData> get() const { return _state->task->get(); }
    [[nodiscard]] bool isSettled() const { return _state->task->isSettled(); }
    [[nodiscard]] bool isSameLoad(const DevotionalSynthesisLoad &other) const { return _state == other._state; }

private:
    friend class DevotionalSynthesisLoader;
    struct State {
        std::optional<SharedTask<DevotionalSynthesisData>> task;
    };
    explicit DevotionalSynthesisLoad(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

// Hands a load's previews to whoever listens while it runs; a late listener
// first gets the latest one.
class SynthesisPreviewFanout final {
public:
    void listen(const QString &key, SynthesisPreviewListener callback, const DevotionalSynthesisLoad &load);
    void emitPreview(const QString &key, const SynthesisPreview &preview);
    void settle(const QString &key);

    [[nodiscard]] int listenerCount(const QString &key) const { return int(_listeners.value(key).size()); }

private:
    struct Listener {
        quint64 id = 0;
        SynthesisPreviewListener callback;
    };
    static QCoro::Task<> _forgetWhenDone(SynthesisPreviewFanout *fanout, QString key, quint64 id,
                                         DevotionalSynthesisLoad load);

    QHash<QString, QList<Listener>> _listeners;
    QHash<QString, SynthesisPreview> _latest;
    quint64 _nextId = 0;
};

class DevotionalSynthesisLoader final {
public:
    [[nodiscard]] static DevotionalSynthesisLoader &instance();
    // The passages are read through it; the composition root hands it in
    // once. Until then every load fails saying so.
    void readTextFrom(BibleJsonService &text) { _text = &text; }

    // The key's shared load: kept once it succeeds, forgotten once it fails
    // (before anyone awaiting it resumes), so that the next call asks again.
    // `translation` is the analysis translation (resolveAnalysisTranslation).
    DevotionalSynthesisLoad load(const QString &bookId, int chapter, int verse, const QString &translation, bool hard,
                                 SynthesisPreviewListener onPreview = {});
    // Starts the load and returns at once; its outcome is nobody's concern.
    QCoro::Task<> warm(QString bookId, int chapter, int verse, QString translation, bool hard);

    [[nodiscard]] static QString keyOf(const QString &bookId, int chapter, int verse, const QString &translation,
                                       bool hard);
    [[nodiscard]] bool holds(const QString &key) const { return _loads.contains(key); }
    // Forgets every load, as a restart would.
    void clear() { _loads.clear(); }

private:
    static QCoro::Task<DevotionalSynthesisData> _run(QString key, QString bookId, int chapter, int verse,
                                                     QString translation, bool hard,
                                                     std::shared_ptr<DevotionalSynthesisLoad::State> state);

    BibleJsonService *_text = nullptr;
    QHash<QString, std::shared_ptr<DevotionalSynthesisLoad::State>> _loads;
    SynthesisPreviewFanout _previews;
};

} // namespace lectorio
