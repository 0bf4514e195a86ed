#pragma once

// The synthesis board while its analysis streams: the stage ticker, the
// verse tinted as far as the answer goes and the senses found so far, each
// new one fading in after the ones before it.

#include "features/synthesis/application/devotional_synthesis_loader.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class AnalysisReveal;
class KitText;
class RwHighlightCard;

class DevotionalSynthesisStreamingBoard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRevealStepMs = 160;

    explicit DevotionalSynthesisStreamingBoard(const SynthesisPreview &preview, QWidget *parent = nullptr);

    // Rows of senses already shown stay as they are; new ones reveal in turn.
    void setPreview(const SynthesisPreview &preview);
    [[nodiscard]] const SynthesisPreview &preview() const { return _preview; }
    [[nodiscard]] AnalysisReveal *rowOf(const QString &key) const { return _rows.value(key); }
    [[nodiscard]] RwHighlightCard *card() const { return _card; }
    [[nodiscard]] bool showsHeading() const;

private:
    SynthesisPreview _preview;
    QVBoxLayout *_column;
    RwHighlightCard *_card = nullptr;
    KitText *_heading;
    QVBoxLayout *_rowsColumn;
    QHash<QString, AnalysisReveal *> _rows;
};

} // namespace lectorio
