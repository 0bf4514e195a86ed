#pragma once

// One passage of the meanwhile sheet: a bar in its book's shade, its
// reference and title, its date and how many years it lies from the subject.

#include "features/chronology/application/chronology_meanwhile.h"

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>

#include <functional>

namespace lectorio {

// One of six shades per canon position; a negative index takes the first.
[[nodiscard]] QColor bookShade(int canonIndex);

class MeanwhileRow final : public TapSurface {
    Q_OBJECT
public:
    MeanwhileRow(MeanwhilePassage passage, std::function<void()> onTap, QWidget *parent = nullptr);

    // "1 year earlier", "12 years later".
    [[nodiscard]] static QString gapLabel(int apart);
    [[nodiscard]] QString firstLine() const;
    [[nodiscard]] QString secondLine() const;
    [[nodiscard]] const MeanwhilePassage &passage() const { return _passage; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double _textWidth(double width) const;

    MeanwhilePassage _passage;
};

} // namespace lectorio
