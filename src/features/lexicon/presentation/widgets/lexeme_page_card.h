#pragma once

// The frame of every titled card of the word-study page: title, the
// "Whole-lemma totals" badge while a book filter leaves the card's figures
// unscoped, an optional subtitle, the chart/table switch when the card has a
// table, and the content.

#include "shared/widgets/effects/box_decoration.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class LexiconSegmentedSwitch;

struct LexemePageCardInputs {
    QString title;
    std::optional<QString> subtitle;
    bool unscoped = false;
    bool plain = false;
    // Makes the table form on demand; none: the card has no table.
    std::function<QWidget *(QWidget *parent)> table;
};

class LexemePageCard final : public DecoratedBox {
    Q_OBJECT
public:
    LexemePageCard(LexemePageCardInputs inputs, QWidget *content, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _inputs.title; }
    [[nodiscard]] const std::optional<QString> &subtitle() const { return _inputs.subtitle; }
    [[nodiscard]] bool showsUnscopedBadge() const { return _inputs.unscoped; }
    [[nodiscard]] bool tableShown() const { return _tableShown; }
    [[nodiscard]] QWidget *content() const { return _content; }
    void setTableShown(bool shown);

private:
    LexemePageCardInputs _inputs;
    QVBoxLayout *_column = nullptr;
    QWidget *_content = nullptr;
    QWidget *_chart = nullptr;
    QWidget *_table = nullptr;
    LexiconSegmentedSwitch *_toggle = nullptr;
    bool _tableShown = false;
};

} // namespace lectorio
