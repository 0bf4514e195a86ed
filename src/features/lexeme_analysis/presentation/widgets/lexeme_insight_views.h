#pragma once

// The pieces every AI word reading shares: the small-caps header with its
// busy spinner, the AI action button in its turning ring, the invitation (or
// error) with one button, and the reader's one-row word-history entry.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimatedGradientBorder;
class KitText;
class LoadingRing;

// The text colour of a failed reading, and the gold of the eras beyond the tagged text.
[[nodiscard]] QColor lexemeInsightErrorColor();
[[nodiscard]] QColor lexemeInsightGold();

class LexemeInsightHeader final : public QWidget {
    Q_OBJECT
public:
    LexemeInsightHeader(const QString &caption, bool busy, QWidget *parent = nullptr);
    [[nodiscard]] const QString &caption() const { return _caption; }
    [[nodiscard]] bool isBusy() const { return _spinner != nullptr; }

private:
    QString _caption;
    LoadingRing *_spinner = nullptr;
};

class LexemeInsightButton final : public TapSurface {
    Q_OBJECT
public:
    LexemeInsightButton(const QString &label, std::function<void()> onPressed, bool compact, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] AnimatedGradientBorder *ring() const { return _ring; }

protected:
    void pressChanged(bool pressed) override;

private:
    QString _label;
    AnimatedGradientBorder *_ring = nullptr;
    QWidget *_face = nullptr;
};

class LexemeInsightFooter final : public QWidget {
    Q_OBJECT
public:
    LexemeInsightFooter(const std::optional<QString> &error, const QString &intro, const QString &actionLabel,
                        std::function<void()> onPressed, QWidget *parent = nullptr);
    [[nodiscard]] KitText *message() const { return _message; }
    [[nodiscard]] LexemeInsightButton *button() const { return _button; }

private:
    KitText *_message = nullptr;
    LexemeInsightButton *_button = nullptr;
};

class LexemeHistoryCompactRow final : public QWidget {
    Q_OBJECT
public:
    LexemeHistoryCompactRow(const std::optional<QString> &error, bool loading, std::function<void()> onGenerate,
                            QWidget *parent = nullptr);
    [[nodiscard]] KitText *message() const { return _message; }
    // None while loading.
    [[nodiscard]] LexemeInsightButton *button() const { return _button; }
    [[nodiscard]] bool showsSpinner() const { return _spinner != nullptr; }

private:
    KitText *_message = nullptr;
    LexemeInsightButton *_button = nullptr;
    LoadingRing *_spinner = nullptr;
};

} // namespace lectorio
