#pragma once

// The nouns, verbs and adjectives that stand near a lexeme, as bars
// relative to the most frequent; a tap opens that word's page.

#include "features/lexeme_analysis/application/lexeme_collocation.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class LexemeCollocateRow final : public TapSurface {
    Q_OBJECT
public:
    LexemeCollocateRow(Collocate collocate, int maxCount, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const Collocate &collocate() const { return _collocate; }
    [[nodiscard]] double barFraction() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Collocate _collocate;
    int _max;
};

class LexemeCollocationView final : public QWidget {
    Q_OBJECT
public:
    LexemeCollocationView(const CollocationField &field, std::function<void(const QString &strong)> onOpen,
                          QWidget *parent = nullptr);
    [[nodiscard]] const QList<LexemeCollocateRow *> &rows() const { return _rows; }
    [[nodiscard]] std::optional<QString> note() const { return _note; }

private:
    QList<LexemeCollocateRow *> _rows;
    std::optional<QString> _note;
};

} // namespace lectorio
