#pragma once

// The lines of the "Term Frequency" card: what a line follows (a lexeme or a
// topic), its values per chapter of a book or per verse of a chapter, its
// colour and dashes, and which lines the user has picked.

#include "services/insights/book_term_scan.h"
#include "features/insights/application/insights_scope.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BookInsightsIndex;

enum class InsightsMeasure { count, rate };

struct FrequencySeed final {
    std::optional<QString> lemma;
    std::optional<QString> topic;
    QString label;

    // The lemma, else "topic:" and the topic id.
    [[nodiscard]] QString key() const;
    [[nodiscard]] static FrequencySeed ofLemma(QString lemma, QString label);
    [[nodiscard]] static FrequencySeed ofTopic(QString topic, QString label);
    friend bool operator==(const FrequencySeed &a, const FrequencySeed &b) { return a.key() == b.key(); }
};

[[nodiscard]] inline size_t qHash(const FrequencySeed &seed, size_t salt = 0) { return qHash(seed.key(), salt); }

struct FrequencySeries final {
    QList<int> labels;
    QList<double> values;

    [[nodiscard]] double max() const;
    // Every value is 0 (also for no values).
    [[nodiscard]] bool isEmpty() const;
    friend bool operator==(const FrequencySeries &, const FrequencySeries &) = default;
};

struct SeriesSelection final {
    // The picked keys still among the valid ones, in picked order.
    [[nodiscard]] static QStringList prune(const QStringList &valid, const QStringList &picked);
    // The last picked key stays picked; a new one drops the oldest beyond the limit.
    [[nodiscard]] static QStringList toggle(const QStringList &picked, const QString &key, int limit);
    // The focus seed first, then the default seeds not equal to it.
    [[nodiscard]] static QList<FrequencySeed> seeds(const std::optional<FrequencySeed> &focus,
                                                    const QList<FrequencySeed> &defaults);
};

class TermFrequencyService final {
public:
    [[nodiscard]] static TermFrequencyService &instance();

    QCoro::Task<FrequencySeries> series(InsightsMeasure measure, InsightsScope scope, FrequencySeed seed);

    // The series from a scan already loaded; a topic seed needs the index.
    [[nodiscard]] static FrequencySeries compute(InsightsMeasure measure, const InsightsScope &scope,
                                                 const FrequencySeed &seed, const BookTermScan &scan,
                                                 const BookInsightsIndex *index);
};

} // namespace lectorio
