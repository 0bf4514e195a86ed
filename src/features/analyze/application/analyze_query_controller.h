#pragma once

// The one app-wide Analyze query (AppServices::analyzeQueryController): every
// view changes it only through these operations, and it outlives the tab.

#include "features/analyze/application/analyze_query_state.h"

#include <QObject>

namespace lectorio {

class AnalyzeQueryController final : public QObject {
    Q_OBJECT
public:
    // At most this many passages are chosen.
    static constexpr int kMaxPassages = 6;

    explicit AnalyzeQueryController(QObject *parent = nullptr);

    [[nodiscard]] const AnalyzeQueryState &state() const { return _state; }

    // Only that passage; the weight kind becomes `kind` when given.
    void setSingle(const PassageRef &passage, std::optional<WeightKind> kind = std::nullopt);
    void setPair(const PassageRef &first, const PassageRef &second, AnalyzeLinkType referenceType);
    // The first six of the list.
    void setCluster(const QList<PassageRef> &passages);
    // Appends below six passages; otherwise nothing happens.
    void addPassage(const PassageRef &passage);
    // Out-of-range indexes do nothing.
    void replacePassage(int index, const PassageRef &passage);
    void removePassage(int index);
    // Moves the entry to the front when 0 < index < count; otherwise nothing.
    void makeAnchor(int index);
    void setWeightKind(WeightKind kind);
    void setReferenceType(AnalyzeLinkType referenceType);

Q_SIGNALS:
    // After every operation that stored a state, even one equal to the last.
    void changed();

private:
    void _store(const AnalyzeQueryState::Changes &changes);

    AnalyzeQueryState _state;
};

} // namespace lectorio
