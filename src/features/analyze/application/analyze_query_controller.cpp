/*
 * Holds the current query and changes it in one way: an operation describes its change, and _store
 * merges it into the state and announces it. Fields given as nullopt keep their value, so editing
 * passages leaves the weight kind and link type alone. Passage edits work on a copy of the list,
 * and a refused edit returns before _store, without a signal.
 */
#include "features/analyze/application/analyze_query_controller.h"

namespace lectorio {

AnalyzeQueryController::AnalyzeQueryController(QObject *parent) : QObject(parent) {}

void AnalyzeQueryController::_store(const AnalyzeQueryState::Changes &changes)
{
    // Assigned before the signal, so a directly connected slot that reads state() sees the new
    // query. States are not compared, so a slot that calls a setter in reply to changed() triggers
    // another signal.
    _state = _state.copyWith(changes);
    Q_EMIT changed();
}

void AnalyzeQueryController::setSingle(const PassageRef &passage, std::optional<WeightKind> kind)
{
    _store({.passages = QList<PassageRef>{passage}, .weightKind = kind, .referenceType = std::nullopt});
}

void AnalyzeQueryController::setPair(const PassageRef &first, const PassageRef &second, AnalyzeLinkType referenceType)
{
    _store({.passages = QList<PassageRef>{first, second}, .weightKind = std::nullopt, .referenceType = referenceType});
}

void AnalyzeQueryController::setCluster(const QList<PassageRef> &passages)
{
    // mid() copes with shorter lists: eight passages keep the first six, and an empty list empties
    // the query.
    _store({.passages = passages.mid(0, kMaxPassages), .weightKind = std::nullopt, .referenceType = std::nullopt});
}

void AnalyzeQueryController::addPassage(const PassageRef &passage)
{
    if (_state.passages.size() >= kMaxPassages)
        return;
    QList<PassageRef> passages = _state.passages;
    // No check for duplicates: a passage already chosen is added again and counts towards the
    // limit.
    passages.push_back(passage);
    _store({.passages = std::move(passages), .weightKind = std::nullopt, .referenceType = std::nullopt});
}

void AnalyzeQueryController::replacePassage(int index, const PassageRef &passage)
{
    if (index < 0 || index >= _state.passages.size())
        return;
    QList<PassageRef> passages = _state.passages;
    passages[index] = passage;
    _store({.passages = std::move(passages), .weightKind = std::nullopt, .referenceType = std::nullopt});
}

void AnalyzeQueryController::removePassage(int index)
{
    if (index < 0 || index >= _state.passages.size())
        return;
    QList<PassageRef> passages = _state.passages;
    // Later entries move up, so removing index 0 makes the second passage the anchor, and going
    // from three to two changes the mode from synthesis to reference.
    passages.removeAt(index);
    _store({.passages = std::move(passages), .weightKind = std::nullopt, .referenceType = std::nullopt});
}

void AnalyzeQueryController::makeAnchor(int index)
{
    // Index 0 is refused as well, since that entry is already the anchor.
    if (index <= 0 || index >= _state.passages.size())
        return;
    QList<PassageRef> passages = _state.passages;
    // The others keep their order: index 2 of A, B, C gives C, A, B.
    passages.move(index, 0);
    _store({.passages = std::move(passages), .weightKind = std::nullopt, .referenceType = std::nullopt});
}

void AnalyzeQueryController::setWeightKind(WeightKind kind)
{
    _store({.passages = std::nullopt, .weightKind = kind, .referenceType = std::nullopt});
}

void AnalyzeQueryController::setReferenceType(AnalyzeLinkType referenceType)
{
    _store({.passages = std::nullopt, .weightKind = std::nullopt, .referenceType = referenceType});
}

} // namespace lectorio
