#pragma once

// "Test your knowledge" under a topic's Scripture: opens the quiz on that
// topic; takes no space while the confessions cite fewer than 3 proof texts.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class Router;

class TopicQuizButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinProofTexts = 3;

    TopicQuizButton(QString topicId, int proofCount, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *button() const { return _button; }

private:
    QWidget *_button = nullptr;
};

} // namespace lectorio
