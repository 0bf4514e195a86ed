#pragma once

// One passage's interpretive analysis: taken from memory, the study's note
// or the device when it is there, generated (streamed) when asked, and laid
// out on one page for the study's tab or one section at a time for the panel.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/study_detail/application/interpretive_weight_parts.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "shared/widgets/text/kit_text.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AnalyzeSwitcher;

class AnalysisSaveButton;
class InterpretiveHighlightStack;
class TapSurface;

inline const QString kInterpretiveAnalyzing = QStringLiteral("Analyzing this passage\u2026");

// A small spinner and "Analyzing this passage…".
class InterpretiveAnalyzingRow final : public QWidget {
    Q_OBJECT
public:
    explicit InterpretiveAnalyzingRow(QWidget *parent = nullptr);
};

// A centred icon above a muted text.
class InterpretiveCenteredHint final : public QWidget {
    Q_OBJECT
public:
    InterpretiveCenteredHint(const QString &icon, const QString &text, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;

private:
    KitText *_text;
};

// The hint (or the error) and "Generate analysis" (or "Retry"); the analyzing row while generating.
class InterpretiveWeightFooter final : public QWidget {
    Q_OBJECT
public:
    InterpretiveWeightFooter(bool generating, std::optional<QString> error, std::function<void()> onGenerate,
                             std::optional<QString> hint = std::nullopt, QWidget *parent = nullptr);
    [[nodiscard]] QString message() const;
    // "Generate analysis", "Retry", or null while generating.
    [[nodiscard]] TapSurface *button() const { return _button; }
    [[nodiscard]] QString buttonLabel() const { return _buttonLabel; }

private:
    KitText *_message = nullptr;
    TapSurface *_button = nullptr;
    QString _buttonLabel;
};

struct InterpretiveHeaderParts {
    QString title;
    std::function<void()> onSave;
    bool saved = false;
    bool expanded = true;
    std::function<void()> onToggleExpand;
};

// The scales, "Interpretive Analysis" and, at the right, the expand toggle,
// the reference, or the save button.
class InterpretiveHeader final : public QWidget {
    Q_OBJECT
public:
    explicit InterpretiveHeader(InterpretiveHeaderParts parts, QWidget *parent = nullptr);
    [[nodiscard]] AnalysisSaveButton *saveButton() const { return _save; }
    [[nodiscard]] TapSurface *toggle() const { return _toggle; }
    [[nodiscard]] KitText *reference() const { return _reference; }

private:
    AnalysisSaveButton *_save = nullptr;
    TapSurface *_toggle = nullptr;
    KitText *_reference = nullptr;
};

struct InterpretiveWeightSectionConfig {
    QString reference;
    QString text;
    QString translation;
    bool wide = false;
    // None: the single page of the study's tab.
    std::optional<InterpretiveSection> section;
    bool autoGenerate = false;
    std::function<void(bool)> onResult;
    // A run that finished here, not a result read back from a cache or a note.
    std::function<void(const InterpretiveWeight &)> onGenerated;
    std::function<void()> onGenerateTap;
    int generateRequest = 0;
    std::optional<InterpretiveWeight> stored;
    AnalysisViewServices services;
};

// The card a panel section shows before its result: a preview of what it
// will hold, the analyzing row or the footer with the section's hint.
class InterpretiveEmptyStateCard final : public QWidget {
    Q_OBJECT
public:
    InterpretiveEmptyStateCard(InterpretiveSection section, const QString &text, bool generating,
                               std::optional<QString> error, std::function<void()> onGenerate,
                               std::optional<InterpretiveWeight> partial, QWidget *parent = nullptr);
    void setPartial(const InterpretiveWeight &partial);
    [[nodiscard]] InterpretiveWeightFooter *footer() const { return _footer; }
    // The highlights section's teaser or live highlights, cross-fading between them.
    [[nodiscard]] AnalyzeSwitcher *highlights() const { return _highlights; }
    [[nodiscard]] static QString hintFor(InterpretiveSection section);

private:
    InterpretiveSection _section;
    QString _text;
    QVBoxLayout *_preview = nullptr;
    AnalyzeSwitcher *_highlights = nullptr;
    class InterpretiveLegendInset *_legend = nullptr;
    InterpretiveWeightFooter *_footer = nullptr;
};

class InterpretiveWeightSection final : public QWidget {
    Q_OBJECT
public:
    explicit InterpretiveWeightSection(InterpretiveWeightSectionConfig config, QWidget *parent = nullptr);

    [[nodiscard]] const std::shared_ptr<const InterpretiveWeight> &result() const { return _result; }
    [[nodiscard]] const std::optional<InterpretiveWeight> &partial() const { return _partial; }
    [[nodiscard]] bool isGenerating() const { return _generating; }
    [[nodiscard]] const std::optional<QString> &error() const { return _error; }
    [[nodiscard]] const QString &text() const { return _config.text; }
    [[nodiscard]] std::optional<InterpretiveSection> section() const { return _config.section; }
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] bool showsAnalyzingRow() const { return _analyzing != nullptr; }
    // The single page's highlight stack, or null.
    [[nodiscard]] InterpretiveHighlightStack *stack() const { return _stack; }
    // The orbit map's spec of the shown result, made once per result.
    [[nodiscard]] const AnalysisOrbitSpec *mapSpec() const { return _mapSpec ? &*_mapSpec : nullptr; }
    [[nodiscard]] const OrbitGraphPtr &mapGraph() const { return _mapGraph; }

    // The passage text once the loader has it.
    void setText(const QString &text);
    void setSection(std::optional<InterpretiveSection> section);
    // A new request asks for a generation after the frame, unless one runs or a result is there.
    void setGenerateRequest(int request);
    // The host's tap first, then a generation.
    void handleGenerateTap();
    void generate();
    // A partial answer of the running stream.
    void takePartial(const InterpretiveWeight &partial);

Q_SIGNALS:
    // What the section shows changed: a rebuild or a streamed partial.
    void shownChanged();

public:
    friend QCoro::Task<> hydrateInterpretiveSection(QPointer<InterpretiveWeightSection> section);
    friend QCoro::Task<> runInterpretiveGeneration(QPointer<InterpretiveWeightSection> section);

private:
    void showResult(const InterpretiveWeight &weight);
    void rebuild();
    [[nodiscard]] QWidget *buildPage();
    [[nodiscard]] QWidget *buildSection(InterpretiveSection section);
    [[nodiscard]] QWidget *weightCard(bool titled);
    [[nodiscard]] QWidget *analysisBody(bool hasEvidence);
    [[nodiscard]] QWidget *mapTab();
    [[nodiscard]] QWidget *wordMapCard();
    [[nodiscard]] QWidget *evidencePanel();

    InterpretiveWeightSectionConfig _config;
    std::shared_ptr<const InterpretiveWeight> _result;
    std::optional<InterpretiveWeight> _partial;
    bool _generating = false;
    std::optional<QString> _error;
    OrbitGraphPtr _mapGraph;
    std::optional<AnalysisOrbitSpec> _mapSpec;
    const InterpretiveWeight *_mapFor = nullptr;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    QWidget *_analyzing = nullptr;
    InterpretiveHighlightStack *_stack = nullptr;
    InterpretiveEmptyStateCard *_emptyCard = nullptr;
};

} // namespace lectorio
