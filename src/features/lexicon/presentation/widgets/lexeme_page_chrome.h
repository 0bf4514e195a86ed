#pragma once

// The word-study page's tab bar (on top beside the desktop shell, at the
// bottom on a narrow window) and the sub-bar that names the word above the
// body with the compact depth switch.

#include "services/lexicon/index/lexeme_dossier.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class KitText;

// How far the top tab bar's tabs stand in from the page's sides.
inline constexpr int kLexemeBarInset = 16;

// The page's tabs, in order.
enum class LexemeTab { overview, data, map, occurrences };

[[nodiscard]] QList<LexemeTab> lexemeTabs();
[[nodiscard]] QString lexemeTabLabel(LexemeTab tab);

class LexemeTabButton final : public TapSurface {
    Q_OBJECT
public:
    LexemeTabButton(LexemeTab tab, bool current, bool top, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] LexemeTab tab() const { return _tab; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LexemeTab _tab;
    bool _current;
    bool _top;
};

class LexemeTabBar final : public QWidget {
    Q_OBJECT
public:
    LexemeTabBar(LexemeTab current, bool top, std::function<void(LexemeTab)> onTab, double bottomInset = 0,
                 QWidget *parent = nullptr);
    [[nodiscard]] bool isOnTop() const { return _top; }
    [[nodiscard]] const QList<LexemeTabButton *> &buttons() const { return _buttons; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _top;
    QList<LexemeTabButton *> _buttons;
};

// Headword, "transliteration · G26 · 117×" and the compact depth switch.
class LexemeSubBar final : public QWidget {
    Q_OBJECT
public:
    LexemeSubBar(const LexemeDossier &dossier, LexiconDepth depth, std::function<void(LexiconDepth)> onDepth,
                 QWidget *parent = nullptr);
    [[nodiscard]] KitText *headword() const { return _headword; }
    [[nodiscard]] KitText *detail() const { return _detail; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_headword = nullptr;
    KitText *_detail = nullptr;
};

} // namespace lectorio
