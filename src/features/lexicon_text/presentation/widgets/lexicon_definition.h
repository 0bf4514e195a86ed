#pragma once

// A lexicon definition drawn as its outline of indented senses with a label
// column, or as one rich text when it is no outline.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

namespace lectorio {

class LexiconDefinition final : public QWidget {
    Q_OBJECT
public:
    LexiconDefinition(const QString &definition, KitTextStyle style, QWidget *parent = nullptr);

    // Whether the text was drawn as an outline.
    [[nodiscard]] bool isOutline() const { return _outline; }

private:
    bool _outline = false;
};

// "Lexicon: " and the source's credit, or nothing for an unknown source.
class LexiconSourceFooter final : public QWidget {
    Q_OBJECT
public:
    explicit LexiconSourceFooter(const QString &sourceId, QWidget *parent = nullptr);
    // The line shown, empty when there is none.
    [[nodiscard]] QString text() const { return _text; }

private:
    QString _text;
};

} // namespace lectorio
