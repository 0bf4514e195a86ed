#pragma once

// A lexeme's parses as a heat map on two axes in the secondary colour
// scale: every cell with occurrences filters the concordance to them, a
// second tap clears it. The dominant cell's reading and the count of
// occurrences the grid cannot place follow under it.

#include "features/lexeme_analysis/application/parsing_matrix.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace lectorio {

class LexemeParsingCell final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kWidth = 82;
    static constexpr int kHeight = 52;

    LexemeParsingCell(const ParsingCell *cell, QString key, int maxCount, LexiconScale scale, bool selected,
                      std::function<void(const QString &)> onCell, QWidget *parent = nullptr);

    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor ink() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _key;
    int _count = 0;
    QString _form;
    int _max;
    LexiconScale _scale;
    bool _selected;
};

class LexemeParsingMatrixCard final : public QWidget {
    Q_OBJECT
public:
    LexemeParsingMatrixCard(const ParsingMatrix &matrix, std::optional<QString> selectedCell,
                            std::function<void(const QString &)> onCell, QWidget *parent = nullptr);

    [[nodiscard]] const QList<LexemeParsingCell *> &cells() const { return _cells; }
    [[nodiscard]] LexemeParsingCell *cellFor(const QString &key) const;
    [[nodiscard]] std::optional<QString> finding() const { return _finding; }
    [[nodiscard]] std::optional<QString> outsideNote() const { return _outside; }
    [[nodiscard]] QScrollArea *gridScroll() const { return _scroll; }

private:
    QList<LexemeParsingCell *> _cells;
    std::optional<QString> _finding;
    std::optional<QString> _outside;
    QScrollArea *_scroll = nullptr;
};

} // namespace lectorio
