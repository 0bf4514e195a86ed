#pragma once

// The divider titled "LEXICON" that heads the lexicon part of a word panel,
// with a "Full page" button to the word's lexicon page when a key is given.

#include "shared/widgets/gestures/tap_surface.h"

#include <optional>

namespace lectorio {

class Router;

class OpenLexiconPageButton final : public TapSurface {
    Q_OBJECT
public:
    OpenLexiconPageButton(QString strong, Router &router, QWidget *parent = nullptr);

    // "/lexicon/<strong>"; none without that route.
    [[nodiscard]] std::optional<QString> location() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void open();

    QString _strong;
    Router &_router;
};

class LexiconDividerRow final : public QWidget {
    Q_OBJECT
public:
    // The router is needed only with a key.
    LexiconDividerRow(std::optional<QString> strong, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] OpenLexiconPageButton *pageButton() const { return _button; }

private:
    OpenLexiconPageButton *_button = nullptr;
};

} // namespace lectorio
