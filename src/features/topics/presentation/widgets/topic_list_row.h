#pragma once

// One topic of the topics page's list, and the fade its rows enter with.

#include "models/study/topic.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

// The stored "#RRGGBB" as an opaque colour; anything else (colours arrive by sync) the primary colour.
[[nodiscard]] QColor topicDisplayColour(const QString &stored);

class TopicListRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 14;

    TopicListRow(const Topic &topic, std::function<void()> onTap, QWidget *parent = nullptr);

    // "bookmark" for the user's own topics, "sell" (a tag) for the built-in ones.
    [[nodiscard]] QString iconName() const { return _icon; }
    [[nodiscard]] const QString &topicId() const { return _topicId; }

private:
    QString _icon;
    QString _topicId;
};

// Fades its child in and up from 10 px below over 320 ms, once.
class FadeInItem final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 320;
    static constexpr double kRise = 10;

    explicit FadeInItem(QWidget *child, QWidget *parent = nullptr);

    [[nodiscard]] double progress() const;
    [[nodiscard]] QWidget *child() const { return _child; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return _child->hasHeightForWidth(); }
    [[nodiscard]] int heightForWidth(int width) const override { return _child->heightForWidth(width); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *_child;
    AnimationController *_fade;
};

} // namespace lectorio
