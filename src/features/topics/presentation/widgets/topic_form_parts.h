#pragma once

// Pieces shared by the topic forms: labelled fields, the colour row and the
// dialog's text buttons.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace lectorio {

inline const QColor kTopicDeleteRed{0xC4, 0x45, 0x3B};

[[nodiscard]] QLineEdit *topicNameField(const QString &text, const QString &hint);
// Up to three lines tall.
[[nodiscard]] QPlainTextEdit *topicDescriptionField(const QString &text, const QString &hint);
[[nodiscard]] QWidget *topicFieldLabel(const QString &text);
// A text button; `colour` tints its label, bold when asked.
[[nodiscard]] QPushButton *topicTextButton(const QString &label, const QColor &colour, bool bold = false);
// A primary-filled button, greyed while disabled.
[[nodiscard]] QPushButton *topicFilledButton(const QString &label, int height = 44, int radius = 12);
// The rainbow run of the scan's rings, its first colour repeated last so the ring closes.
[[nodiscard]] QList<QColor> topicScanRingColors();

class DecoratedBox;
class KitText;

// A 28 × 28 swatch and the colour string upper-cased; a tap runs onTap.
class TopicColorRow final : public TapSurface {
    Q_OBJECT
public:
    TopicColorRow(const QString &colour, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &colour() const { return _colour; }
    void setColour(const QString &colour);

private:
    QString _colour;
    DecoratedBox *_swatch;
    KitText *_label;
};

} // namespace lectorio
