#pragma once

// A stored passage's reference and text in a stained-glass card of a fixed
// height; the text scrolls inside it.

#include "models/study/bible_passage.h"
#include "shared/widgets/effects/box_decoration.h"

class QScrollArea;

namespace lectorio {

class KitText;

class PassagePreviewBox final : public DecoratedBox {
    Q_OBJECT
public:
    static constexpr int kNarrowHeight = 132;
    static constexpr int kDesktopHeight = 176;

    PassagePreviewBox(const BiblePassage &passage, int height, QWidget *parent = nullptr);

    [[nodiscard]] QString reference() const;
    // The passage's text, or "No verse text available." when it has none.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] bool showsEmpty() const { return _empty; }
    [[nodiscard]] QScrollArea *scroll() const { return _scroll; }

private:
    KitText *_reference;
    KitText *_text;
    QScrollArea *_scroll = nullptr;
    bool _empty = false;
};

} // namespace lectorio
