#pragma once

// The card a quiz is offered with on its landing screen: its title, due and
// learned counts, the day's teaser sentence to try in place, a status line
// and a button; a tap anywhere on it (except an option chip that can still
// be picked) starts a round. Full or compact, always navy, gold and cream.

#include "features/review/application/quiz_teaser.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace lectorio {

class KitIcon;
class KitText;
class QuizTeaserBadge;
class QuizTeaserDueDisc;
class QuizTeaserGoButton;
class QuizTeaserGoldPill;
class QuizTeaserOptionChip;
class QuizTeaserSentence;

struct QuizTeaserCardOptions final {
    QString title;
    QString subtitle;
    std::function<void()> onGo;
    std::optional<QuizTeaser> teaser;
    int roundSize = 8;
    // Appended to the status line ("12 documents").
    std::optional<QString> detail;
    int due = 0;
    int learned = 0;
    bool compact = false;
};

class QuizTeaserCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kCardColour = 0xFF0E1B33;

    explicit QuizTeaserCard(QuizTeaserCardOptions options, QWidget *parent = nullptr);

    // Another teaser id (or none where there was one, or one where there was none) forgets the pick;
    // the rest of the card stays as it is, and the same teaser changes nothing.
    void setTeaser(std::optional<QuizTeaser> teaser);
    // New due and learned counts, shown in the badge (or the disc) in place.
    void setProgress(int due, int learned);
    [[nodiscard]] const std::optional<QString> &picked() const { return _picked; }
    [[nodiscard]] bool isRight() const;
    [[nodiscard]] QString buttonLabel() const;
    [[nodiscard]] QString statusText() const;
    // "8 questions · about 3 minutes", with " · " and the detail when given.
    [[nodiscard]] static QString roundText(int roundSize, const std::optional<QString> &detail);
    // The kicker shown: the teaser's, or "COMPLETE THE SENTENCE" in the compact form without one.
    [[nodiscard]] QString kicker() const;

    void pick(const QString &option);
    [[nodiscard]] QList<QuizTeaserOptionChip *> chips() const { return _chips; }
    [[nodiscard]] QuizTeaserSentence *sentence() const { return _sentence; }
    [[nodiscard]] QuizTeaserGoButton *goButton() const { return _go; }
    [[nodiscard]] QuizTeaserGoldPill *goldPill() const { return _pill; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void buildFull();
    void buildCompact();
    QWidget *buildOptions();
    // The kicker, sentence and options of the teaser, in their slot; nothing without one.
    void fillTeaser();
    void refresh();
    // The full card's badge of the counts, made when there are some.
    void showBadge();
    [[nodiscard]] QString statusIcon() const;

    QuizTeaserCardOptions _options;
    std::optional<QString> _picked;
    bool _pressed = false;
    QWidget *_body = nullptr;
    QVBoxLayout *_column = nullptr;
    QWidget *_teaserSlot = nullptr;
    KitText *_kicker = nullptr;
    QuizTeaserSentence *_sentence = nullptr;
    QList<QuizTeaserOptionChip *> _chips;
    KitIcon *_statusIcon = nullptr;
    KitText *_status = nullptr;
    QuizTeaserGoButton *_go = nullptr;
    QuizTeaserGoldPill *_pill = nullptr;
    QHBoxLayout *_header = nullptr;
    QuizTeaserBadge *_badge = nullptr;
    QuizTeaserDueDisc *_dueDisc = nullptr;
};

} // namespace lectorio
