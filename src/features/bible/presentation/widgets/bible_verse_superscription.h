#pragma once

// A psalm's superscription: capitals at 0.82 of the verse size, weight 600,
// spaced 0.8, in the verse colour at 0.68 opacity.

#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QWidget>

namespace lectorio {

class KitText;

class BibleVerseSuperscription final : public QWidget {
    Q_OBJECT
public:
    // `mid`: it stands inside the chapter's running text, 12 below what precedes it.
    BibleVerseSuperscription(const QString &text, const VerseTextStyle &style, bool mid, QWidget *parent = nullptr);

    // Its height at a width, without building it.
    [[nodiscard]] static double heightFor(const QString &text, const VerseTextStyle &style, bool mid, double width);

    [[nodiscard]] QString shownText() const;
    [[nodiscard]] const KitText *textView() const { return _text; }
    [[nodiscard]] QFont shownFont() const;
    [[nodiscard]] QColor shownColour() const;

private:
    KitText *_text;
    QColor _colour;
};

} // namespace lectorio
