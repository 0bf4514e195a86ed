#pragma once

#include "features/lexeme_analysis/application/lexicon_concordance.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The concordance rows loaded so far for one request, from its first row,
// grown page by page as more are asked for. A new request or a change of
// asset packs starts over.
class LexiconConcordanceWindow final : public QObject {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<QList<LexemeOccurrence>>(LexiconConcordanceQuery)>;

    // Without a loader, pages come from LexiconConcordance::instance().
    explicit LexiconConcordanceWindow(Loader loader = {}, QObject *parent = nullptr);

    [[nodiscard]] static LexiconConcordanceWindow &instance();

    // The first `limit` rows (all rows without a limit).
    QCoro::Task<QList<LexemeOccurrence>> window(QStringList bookIds, std::optional<int> limit, QString source,
                                                QString strongNumber, QString translationId);
    void reset();

    [[nodiscard]] const std::optional<QString> &key() const { return _key; }
    [[nodiscard]] const QList<LexemeOccurrence> &rows() const { return _rows; }
    [[nodiscard]] bool exhausted() const { return _exhausted; }

private:
    Loader _loader;
    std::optional<QString> _key;
    QList<LexemeOccurrence> _rows;
    bool _exhausted = false;
    // Raised whenever the rows start over, so a page loaded before is dropped.
    quint64 _epoch = 0;
};

} // namespace lectorio
