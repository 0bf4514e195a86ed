#pragma once

// "Online": the tag after a translation that streams its text.

#include <QWidget>

namespace lectorio {

class TranslationOnlineTag final : public QWidget {
    Q_OBJECT
public:
    explicit TranslationOnlineTag(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
