#pragma once

// The two lines of one concordance verse: the original with the lexeme's
// words marked, and the English; either emphasised, and the sense pill.

#include "features/lexicon/application/lexeme_occurrence.h"

#include <QWidget>

class QLabel;

namespace lectorio {

// The verse's tokens joined by spaces, the matched ones bold on a primary tint.
class LexemeOriginalLine final : public QWidget {
    Q_OBJECT
public:
    LexemeOriginalLine(const LexemeOccurrence &occurrence, bool emphasised, bool hebrew, QWidget *parent = nullptr);
    [[nodiscard]] QString plainText() const;
    [[nodiscard]] QString html() const;

private:
    QLabel *_label;
};

// A small accent tag naming the sense a verse belongs to.
class LexemeSenseChip final : public QWidget {
    Q_OBJECT
public:
    explicit LexemeSenseChip(QString gloss, QWidget *parent = nullptr);
    [[nodiscard]] const QString &gloss() const { return _gloss; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _gloss;
};

} // namespace lectorio
