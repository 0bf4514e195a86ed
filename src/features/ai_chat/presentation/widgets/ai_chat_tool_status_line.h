#pragma once

// The tool the assistant is running while a reply streams: a small spinner
// and the label in italics, inside the reply bubble or as a bubble of its own.

#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace lectorio {

class AnimationController;
class KitText;

class AiChatToolStatusLine final : public QWidget {
    Q_OBJECT
public:
    AiChatToolStatusLine(const QString &label, bool standalone, QWidget *parent = nullptr);

    // A new label fades in over the old one.
    void setLabel(const QString &label);
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool standalone() const { return _standalone; }
    // The label fading out, while the new one fades in; empty when none.
    [[nodiscard]] const QString &leavingLabel() const { return _leaving; }
    // 0 when a new label arrives, 1 once it shows alone.
    [[nodiscard]] double labelFade() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_label;
    bool _standalone;
    QString _leaving;
    AnimationController *_fade;
    QGraphicsOpacityEffect *_labelOpacity;
};

} // namespace lectorio
