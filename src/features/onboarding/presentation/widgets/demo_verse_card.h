#pragma once

// The Bible tour's verse card: John 3:16 as tappable words (the underlined
// ones open their lexicon entry, the plain ones the verse), with its topics,
// on the palette's moving card gradient where it has one.

#include "features/onboarding/application/tap_demo_content.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

class _VerseWord final : public TapSurface {
    Q_OBJECT
public:
    _VerseWord(DemoVerseToken token, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const DemoVerseToken &token() const { return _token; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    // The underline as painted: its opacity and thickness; none for a plain word.
    [[nodiscard]] std::optional<std::pair<double, double>> underline() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DemoVerseToken _token;
    bool _selected;
    AnimationController *_tint;
};

class DemoVerseCard final : public QWidget {
    Q_OBJECT
public:
    DemoVerseCard(std::function<void(const QString &key)> onSelectWord, std::function<void()> onVerse,
                  QWidget *parent = nullptr);

    // The selected key (none in verse scope) and whether the whole verse is highlighted.
    void setScope(std::optional<QString> selectedKey, bool verseHighlighted);
    [[nodiscard]] const QList<_VerseWord *> &words() const { return _words; }
    [[nodiscard]] bool verseHighlighted() const { return _verseHighlighted; }
    // Whether the card lies on the moving gradient.
    [[nodiscard]] bool onAnimatedGradient() const { return _onGradient; }

private:
    QList<_VerseWord *> _words;
    QWidget *_verse;
    bool _verseHighlighted = false;
    bool _onGradient = false;
};

} // namespace lectorio
