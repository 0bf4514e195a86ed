#pragma once

// The two lines of one concordance verse: the original with the lexeme's
// words marked, and the English; either emphasised, and the sense pill.

#include "features/lexeme_analysis/application/lexeme_occurrence.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QTextLayout>
#include <QWidget>

#include <utility>

namespace lectorio {

// The verse's tokens joined by spaces, the matched ones bold on a primary
// tint; laid out once per width and painted, so a long list stays cheap.
class LexemeOriginalLine final : public QWidget {
    Q_OBJECT
public:
    LexemeOriginalLine(const LexemeOccurrence &occurrence, bool emphasised, bool hebrew, QWidget *parent = nullptr);
    [[nodiscard]] const QString &plainText() const { return _text; }
    // The matched tokens as (start, length) in the plain text.
    [[nodiscard]] QList<std::pair<int, int>> marked() const;
    [[nodiscard]] bool emphasised() const { return _emphasised; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _layOut(int width) const;
    [[nodiscard]] double _lineStep() const;

    QString _text;
    QList<QTextLayout::FormatRange> _marks;
    QFont _font;
    bool _emphasised;
    mutable QTextLayout _layout;
    mutable int _laidWidth = -1;
    mutable int _height = 0;
    mutable QHash<int, int> _heights;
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
