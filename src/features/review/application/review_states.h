#pragma once

// The Leitner states of one user, by card id, in the order they were read
// or first graded, with the text form they are stored in.

#include "features/review/application/leitner_state.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

class ReviewStates {
public:
    [[nodiscard]] qsizetype size() const { return _order.size(); }
    [[nodiscard]] bool isEmpty() const { return _order.isEmpty(); }
    [[nodiscard]] bool contains(const QString &id) const { return _byId.contains(id); }
    [[nodiscard]] std::optional<LeitnerState> find(const QString &id) const;
    // Card ids in store order.
    [[nodiscard]] const QStringList &ids() const { return _order; }
    // States in store order.
    [[nodiscard]] QList<LeitnerState> values() const;

    // A card already held keeps its place; a new one goes last.
    void put(const QString &id, const LeitnerState &state);
    // The ids that had a state, in the given order (each once).
    QStringList removeAll(const QStringList &ids);

    bool operator==(const ReviewStates &) const = default;

private:
    QStringList _order;
    QHash<QString, LeitnerState> _byId;
};

struct DecodedReviewStates {
    ReviewStates states;
    // The text was not a JSON object; nothing could be read.
    bool unreadable = false;
    // Entries left out because they were not a readable state.
    int skipped = 0;
};

// Reads the stored object text in one pass (the object's key order kept). An
// entry whose value is not a readable state is skipped alone; a repeated id
// keeps its first place and its last state.
[[nodiscard]] DecodedReviewStates decodeReviewStates(const QString &text);
// The stored object text, in store order.
[[nodiscard]] QString encodeReviewStates(const ReviewStates &states);

} // namespace lectorio
