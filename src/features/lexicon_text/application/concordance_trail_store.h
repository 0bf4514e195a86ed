#pragma once

// The one open concordance trail of the program: its stops, the current one
// and the pager that loads further stops, fifty at a time. A page asked for
// a trail that was since replaced or closed is dropped when it arrives.

#include "features/lexicon_text/application/concordance_trail.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class ConcordanceTrailStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    // A step this close to the end of the loaded stops loads the next page.
    static constexpr int kPrefetchMargin = 10;

    // The stops after the first `offset`; it may answer with more than a page.
    using Pager = std::function<QCoro::Task<QList<ConcordanceTrailVerse>>(int offset, int pageSize)>;

    explicit ConcordanceTrailStore(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<ConcordanceTrail> &trail() const { return _trail; }
    [[nodiscard]] const QList<ConcordanceTrailVerse> &verses() const { return _verses; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] bool exhausted() const { return _exhausted; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] int generation() const { return _generation; }
    // A trail is open and has a stop.
    [[nodiscard]] bool isActive() const { return _trail && !_verses.isEmpty(); }
    [[nodiscard]] std::optional<ConcordanceTrailVerse> current() const;

    void start(int startIndex, Pager pager, ConcordanceTrail trail, QList<ConcordanceTrailVerse> verses);
    void clear();
    void select(int index);
    // Moves by delta stops, loading a page first when the move passes the
    // loaded ones; the new current stop, or none.
    QCoro::Task<std::optional<ConcordanceTrailVerse>> step(int delta);
    void prefetchAround(int index);
    QCoro::Task<> loadMore();

Q_SIGNALS:
    void changed();

private:
    std::optional<ConcordanceTrail> _trail;
    QList<ConcordanceTrailVerse> _verses;
    int _index = 0;
    Pager _pager;
    bool _exhausted = true;
    bool _loading = false;
    int _generation = 0;
};

// What the bar and the list show of a trail.
namespace concordance_trail_text {
// The headword, with " · " and the Strong's number when it has one.
[[nodiscard]] QString title(const ConcordanceTrail &trail);
// The total when known and not below the loaded stops, else the loaded
// count; "+" while more may come and the total is unknown.
[[nodiscard]] QString counter(const ConcordanceTrailStore &store);
// "Romans 8:28 · 1 of 120"
[[nodiscard]] QString barSubtitle(const ConcordanceTrailStore &store);
// "1 of 40+ verses in Romans"; without the position when the list does not step.
[[nodiscard]] QString listSubtitle(const ConcordanceTrailStore &store, bool withPosition);
} // namespace concordance_trail_text

// "Next verse" can move: not while a page loads, nor from the last stop of an exhausted trail.
[[nodiscard]] bool concordanceTrailCanStepForward(const ConcordanceTrailStore &store);

} // namespace lectorio
