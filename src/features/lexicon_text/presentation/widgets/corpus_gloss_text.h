#pragma once

// A gloss of the tagged text with its supplied words in italics.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

namespace lectorio {

class LexiconRichText;

class CorpusGlossText final : public QWidget {
    Q_OBJECT
public:
    // The prefix ("→ ") is shown before the gloss when not empty.
    CorpusGlossText(const QString &gloss, KitTextStyle style, const QString &prefix = {}, QWidget *parent = nullptr);

    // The text as shown.
    [[nodiscard]] QString plainText() const;

private:
    LexiconRichText *_text;
};

} // namespace lectorio
