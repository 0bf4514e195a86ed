#pragma once

// Shown instead of a round when there is nothing to ask.

#include <QString>
#include <QWidget>

namespace lectorio {

class KitText;

class QuizRoundMessage final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFontSize = 15;
    static constexpr int kPadding = 24;

    explicit QuizRoundMessage(QString message, QWidget *parent = nullptr);

    [[nodiscard]] QString message() const;
    void setMessage(const QString &message);

private:
    KitText *_text;
};

} // namespace lectorio
