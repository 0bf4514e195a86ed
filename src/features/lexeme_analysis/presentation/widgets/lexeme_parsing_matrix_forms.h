#pragma once

// The forms a lexeme takes, most common first: one bar row per form, the
// first fifteen until "Show all".

#include "features/lexeme_analysis/application/parsing_matrix.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace lectorio {

class LexiconTextButton;

// One form: its text, a bar of count ÷ the top count (3 % at least), its parse, the count.
class LexemeFormRow final : public QWidget {
    Q_OBJECT
public:
    LexemeFormRow(ParsingFormCount form, int topCount, QWidget *parent = nullptr);
    [[nodiscard]] const ParsingFormCount &form() const { return _form; }
    [[nodiscard]] double barFraction() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ParsingFormCount _form;
    int _top;
};

class LexemeFormsList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownForms = 15;

    explicit LexemeFormsList(ParsingMatrix matrix, QWidget *parent = nullptr);
    // A new matrix keeps the show-all choice.
    void setMatrix(ParsingMatrix matrix);

    [[nodiscard]] const QList<LexemeFormRow *> &rows() const { return _rows; }
    [[nodiscard]] std::optional<QString> footer() const { return _footer; }
    [[nodiscard]] LexiconTextButton *toggle() const { return _toggle; }
    [[nodiscard]] bool showsAll() const { return _showAll; }

private:
    void _rebuild();

    ParsingMatrix _matrix;
    bool _showAll = false;
    QWidget *_body = nullptr;
    QList<LexemeFormRow *> _rows;
    std::optional<QString> _footer;
    LexiconTextButton *_toggle = nullptr;
};

} // namespace lectorio
