#pragma once

// The card as the composer shows it: scaled to fit its space (up or down),
// centred, with rounded corners and a soft shadow that the captured picture
// never has.

#include <QImage>
#include <QWidget>

namespace lectorio {

class ShareCard;

class ShareCardPreviewFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 14;

    // The card stays the frame's child, drawn only through the frame.
    explicit ShareCardPreviewFrame(ShareCard *card, QWidget *parent = nullptr);

    [[nodiscard]] ShareCard *card() const { return _card; }
    // The square the card is drawn into.
    [[nodiscard]] QRectF cardRect() const;
    // After the card's content or configuration changed.
    void cardChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShareCard *_card;
    QImage _picture;
};

} // namespace lectorio
