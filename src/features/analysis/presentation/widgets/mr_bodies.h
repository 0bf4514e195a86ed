#pragma once

// The synthesis view's bodies: the streaming one with its stages and
// passages, and the Synthesis, References and Evidence tabs of a result.

#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"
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

class AnalysisSkeletonRows;
class AnalysisStreamingDimensions;

// A pill to choose by: tinted more and outlined stronger when selected, with a dot in front when asked.
class MrChip final : public QWidget {
    Q_OBJECT
public:
    MrChip(QString label, QColor colour, bool selected, std::function<void()> onTap, bool dot, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _label;
    QColor _colour;
    bool _selected;
    std::function<void()> _onTap;
    bool _dot;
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
    QWidget *_dimensionsSlot;
    AnalysisSkeletonRows *_skeleton = nullptr;
    AnalysisStreamingDimensions *_dimensions = nullptr;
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
