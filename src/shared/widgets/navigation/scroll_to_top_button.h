#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace lectorio {

// The round button that stands in for the hidden bar: pops in (opacity over
// 200 ms, scale over 220 ms) while the bar is away.
class ScrollToTopButton final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSide = 48;

    explicit ScrollToTopButton(QWidget *parent = nullptr);

    void setShown(bool shown);
    [[nodiscard]] bool shown() const { return _shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *_appear;
    bool _shown = false;
};

} // namespace lectorio
