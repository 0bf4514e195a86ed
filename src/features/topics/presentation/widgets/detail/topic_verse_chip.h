#pragma once

// One verse of a topic as a tappable pill, with the number of theologians
// citing it when asked.

#include "models/topics/topic_scripture.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>

namespace lectorio {

class TopicVerseChip final : public TapSurface {
    Q_OBJECT
public:
    TopicVerseChip(TopicVerseRef ref, QColor color, bool muted, bool showCited, std::function<void()> onTap,
                   QWidget *parent = nullptr);

    [[nodiscard]] QString label() const { return _ref.citation(); }
    // "·3", or empty when no count is shown.
    [[nodiscard]] QString citedText() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicVerseRef _ref;
    QColor _color;
    bool _muted;
    bool _showCited;
};

} // namespace lectorio
