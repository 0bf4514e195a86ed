#pragma once

// The score at the end of a quiz round, with "Another round" and "Done".
// Counts the quiz's "done" event once, when it is first shown.

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class FeatureTelemetry;
class KitIcon;
class KitText;

class QuizRoundSummary final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIconSize = 64;
    static constexpr double kScoreFontSize = 28;
    static constexpr double kVerdictFontSize = 15;
    static constexpr int kMinimumHeight = 320;
    static inline const QString kPerfectVerdict = QStringLiteral("Word-perfect.");
    static inline const QString kRetryVerdict = QStringLiteral("The wording settles with another pass.");

    struct Options {
        int score = 0;
        int total = 0;
        std::function<void()> onAgain;
        std::function<void()> onDone;
        // Such as "confession_quiz", "topic_quiz" or "lexicon_quiz".
        QString featureKey;
        // Null counts on the process's recorder.
        FeatureTelemetry *telemetry = nullptr;
    };

    explicit QuizRoundSummary(Options options, QWidget *parent = nullptr);

    // A rebuild of the same summary with other figures; counts nothing.
    void setScore(int score, int total);

    [[nodiscard]] bool isPerfect() const { return _options.score == _options.total; }
    [[nodiscard]] QString iconName() const;
    [[nodiscard]] QString scoreText() const;
    [[nodiscard]] QString verdictText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _refresh();

    Options _options;
    KitIcon *_icon;
    KitText *_score;
    KitText *_verdict;
    bool _counted = false;
};

} // namespace lectorio
