#pragma once

// The fully rounded pills of the reader's control bar (lexicon underlines,
// reading mode) and the one-time band that explains the underlines.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

#include <functional>

namespace lectorio {

class PaintedIconButton;

// One glyph or icon in a pill that is highlighted while active.
class ReaderControlPill : public TapSurface {
    Q_OBJECT
public:
    static constexpr QSize kSize{56, 44};

    explicit ReaderControlPill(std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] bool isOn() const { return _on; }
    [[nodiscard]] QSize sizeHint() const override { return kSize; }

protected:
    // The glyph (drawn as text) or, when the glyph is empty, the icon.
    void setFace(bool on, const QString &glyph, const QString &icon, const QString &spoken);
    void paintEvent(QPaintEvent *event) override;

private:
    bool _on = false;
    QString _glyph;
    QString _icon;
};

class LexiconUnderlinePill final : public ReaderControlPill {
    Q_OBJECT
public:
    LexiconUnderlinePill(bool on, std::function<void()> onTap, const QString &glyph, QWidget *parent = nullptr);
    void setOn(bool on, const QString &glyph);
    [[nodiscard]] const QString &glyph() const { return _glyph; }

private:
    QString _glyph;
};

class LexiconUnderlineHintBand final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("Tap an underlined word for lexical information.");

    explicit LexiconUnderlineHintBand(std::function<void()> onDismiss, QWidget *parent = nullptr);
    [[nodiscard]] PaintedIconButton *dismissButton() const { return _dismiss; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintedIconButton *_dismiss;
};

} // namespace lectorio
