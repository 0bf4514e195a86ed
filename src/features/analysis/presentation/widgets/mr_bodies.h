#pragma once

// The synthesis view's bodies: the streaming one with its stages and
// passages, and the Synthesis, References and Evidence tabs of a result.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analysis/presentation/widgets/analysis_focus_chip.h"
#include "models/analysis/multi_reference_weight.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AnalysisAggregationSlot;

// The synthesis view's chips (11.5 labels, 10 across and 5 down).
class MrChip final : public AnalysisFocusChip {
    Q_OBJECT
public:
    MrChip(QString label, QColor colour, bool selected, std::function<void()> onTap, bool dot, QWidget *parent = nullptr);
};

struct MrLoadingRef final {
    QString ref;
    QString text;
};

// Stages at once; the passages once the partial answer is far enough (wave
// until their first highlight, then tinted); the dimensions so far.
class MrLoadingBody final : public QWidget {
    Q_OBJECT
public:
    MrLoadingBody(QString sourceLabel, int referenceCount, QWidget *parent = nullptr);
    void setTexts(const QString &sourceText, const QList<MrLoadingRef> &refs);
    void setPartial(const std::optional<MultiReferenceWeight> &partial);
    [[nodiscard]] bool showsPassages() const { return _passagesShown; }

private:
    void rebuildPassages();
    [[nodiscard]] QList<ReferenceHighlight> refHighlights(const QString &label) const;

    QString _sourceLabel;
    QString _sourceText;
    QList<MrLoadingRef> _refs;
    std::optional<MultiReferenceWeight> _partial;
    bool _passagesShown = false;
    QList<bool> _tinted;
    QWidget *_passages;
    AnalysisAggregationSlot *_dimensionsSlot = nullptr;
};

// "All" and one chip per reference, to show only the source phrases one reference bears out.
[[nodiscard]] QWidget *mrWitnessChips(const MultiReferenceWeight &result, std::optional<int> focused,
                                      const std::function<void(std::optional<int>)> &onFocus);

[[nodiscard]] QWidget *mrSynthesisBody(const QString &sourceLabel, const QString &sourceText,
                                       const MultiReferenceWeight &result, const QMap<QString, QString> &refTextByRef,
                                       std::optional<int> focused, const std::function<void(std::optional<int>)> &onFocus);
[[nodiscard]] QWidget *mrReferencesBody(const MultiReferenceWeight &result, const QMap<QString, QString> &refTextByRef,
                                        int selected, const std::function<void(int)> &onSelect);
[[nodiscard]] QWidget *mrEvidenceBody(const MultiReferenceWeight &result, int selected, VerseActionsServices services);

} // namespace lectorio
