#pragma once

// A passage's interpretive analysis one section at a time behind the tabs
// "Highlights", "Evidence", "Map" and "Voices", as the interpretive-weight
// sheet and the verse sheet's analytics view show it. The weight section
// stays alive behind the voices, so a generation in progress goes on.

#include "features/analysis/presentation/screens/interpretive_weight_panel_config.h"
#include "features/study_detail/application/interpretive_weight_parts.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class CommentaryConsensusPanel;
class InterpretiveHeader;
class InterpretiveWeightSection;
class KitText;
class RwSegmentedTabBar;

// What the interpretive-weight sheet's body keeps across its rebuilds.
struct InterpretiveWeightSheetState {
    bool saving = false;
    bool saved = false;
};

// "Analyzed on BSB" when the reader's translation is another (any case).
[[nodiscard]] std::optional<QString> interpretiveAnalyzedOnLine(const QString &analysisTranslation,
                                                               const QString &readerTranslation);

class InterpretiveWeightPanel final : public QWidget {
    Q_OBJECT
public:
    static inline const QStringList kTabs{QStringLiteral("Highlights"), QStringLiteral("Evidence"), QStringLiteral("Map"),
                                          QStringLiteral("Voices")};

    explicit InterpretiveWeightPanel(InterpretiveWeightPanelConfig config, QWidget *parent = nullptr);

    [[nodiscard]] InterpretiveSection selectedSection() const { return _section; }
    [[nodiscard]] bool voicesOpen() const { return _voicesOpen; }
    [[nodiscard]] bool isReady() const { return _ready; }
    [[nodiscard]] int generateRequest() const { return _generateRequest; }
    [[nodiscard]] int prefetches() const { return _prefetches; }
    [[nodiscard]] InterpretiveHeader *header() const { return _header; }
    [[nodiscard]] RwSegmentedTabBar *tabs() const { return _tabs; }
    [[nodiscard]] InterpretiveWeightSection *section() const { return _weight; }
    [[nodiscard]] CommentaryConsensusPanel *voices() const { return _voices; }
    [[nodiscard]] QWidget *body() const { return _body; }
    // "Analyzed on …", or null.
    [[nodiscard]] KitText *analyzedOn() const { return _analyzedOn; }

    void selectSection(InterpretiveSection section);
    void openVoices();
    // The comparison's "Generate analysis": back to the highlights, and a generation after the frame.
    void generateFromVoices();
    void setExpanded(bool expanded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildHeader();
    void onResult(bool shown);
    void expandIfCollapsed();
    void showChoice();

    InterpretiveWeightPanelConfig _config;
    InterpretiveSection _section = InterpretiveSection::highlights;
    bool _ready = false;
    bool _voicesOpen = false;
    int _generateRequest = 0;
    int _prefetches = 0;
    QVBoxLayout *_column;
    InterpretiveHeader *_header = nullptr;
    QWidget *_body = nullptr;
    QVBoxLayout *_bodyColumn = nullptr;
    KitText *_analyzedOn = nullptr;
    RwSegmentedTabBar *_tabs = nullptr;
    CommentaryConsensusPanel *_voices = nullptr;
    InterpretiveWeightSection *_weight = nullptr;
};

} // namespace lectorio
