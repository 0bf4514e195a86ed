#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace lectorio {

inline const QString kCoachmarkTitle = QStringLiteral("Explore this verse's words & meanings");
inline const QString kCoachmarkVerseGesture = QStringLiteral("Tap");
inline const QString kCoachmarkVerseHint =
    QStringLiteral(" a verse to open the Verse view \u2014 commentaries & study tools.");
inline const QString kCoachmarkWordGesture = QStringLiteral("Tap & hold");
inline const QString kCoachmarkWordHint =
    QStringLiteral(" a word to open the Word view \u2014 its original-language meaning.");
inline const QString kCoachmarkToggleNote = QStringLiteral("Switch anytime with the Word | Verse toggle inside.");
inline const QString kCoachmarkContinue = QStringLiteral("Tap the highlighted verse to continue");

// The coachmark's explanation: five centred texts on a surface card with a
// primary border and a soft shadow, which it draws inside its own margins.
class CoachmarkCard final : public QWidget {
    Q_OBJECT
public:
    explicit CoachmarkCard(QWidget *parent = nullptr);

    // The card's own box within the widget (the shadow lies around it).
    [[nodiscard]] QRectF box() const;
    // The widget's size for a card at most `maxWidth` wide.
    [[nodiscard]] QSize sizeFor(int maxWidth) const;
    // The texts top to bottom, as shown.
    [[nodiscard]] QStringList texts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] int naturalWidth() const;

    QList<QLabel *> _labels;
    QList<QString> _plain;
};

} // namespace lectorio
