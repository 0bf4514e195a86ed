#pragma once

// The small pieces of the reader's sheets: a tile of the tab grid, the header
// row of a tab with its expand toggle, the outlined action pill, the round
// header action, the round assistant button, the Word/Verse pill and the
// selection box of a reference card.

#include "shared/widgets/gestures/icon_label_surface.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitIcon;
class SelectableChip;

// A tile of a sheet's tab grid: outlined on the background while selected.
[[nodiscard]] SelectableChip *makeSheetTabButton(const QString &label, bool selected, std::function<void()> onTap,
                                                 QWidget *parent = nullptr);

// The outlined primary pill of a tab header ("Connect", "New", "Add").
class CompactSourceButton final : public IconLabelSurface {
    Q_OBJECT
public:
    CompactSourceButton(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

struct VerseTabHeaderSpec {
    QString icon;
    QString title;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    QList<QWidget *> trailing;
    std::optional<QString> svgAsset;
};

class VerseTabHeader final : public QWidget {
    Q_OBJECT
public:
    explicit VerseTabHeader(VerseTabHeaderSpec spec, QWidget *parent = nullptr);
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] TapSurface *expandButton() const { return _expand; }

private:
    QString _title;
    TapSurface *_expand;
};

// A round ink button with a primary icon; its tooltip and label are the label.
class SourceHeaderAction final : public TapSurface {
    Q_OBJECT
public:
    SourceHeaderAction(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// A 36 px target holding a 30 px control circle with the assistant's sparkle.
class AskAssistantButton final : public TapSurface {
    Q_OBJECT
public:
    AskAssistantButton(std::function<void()> onTap, QString tooltip, QString iconLabel, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

enum class WordVerseScope { word, verse };

// sheet: the current segment filled in the primary colour; withIcons: a
// translate and a hub icon, the current segment on the light surface.
enum class WordVerseToggleLook { sheet, withIcons };

// The pill with "Word" and "Verse"; the current segment and a segment
// without an action are inactive, the latter dimmed.
class WordVerseToggle final : public QWidget {
    Q_OBJECT
public:
    WordVerseToggle(WordVerseScope scope, std::function<void()> onWord, std::function<void()> onVerse,
                    QWidget *parent = nullptr, WordVerseToggleLook look = WordVerseToggleLook::sheet);
    [[nodiscard]] TapSurface *segment(WordVerseScope scope) const;
    void setScope(WordVerseScope scope);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TapSurface *_word;
    TapSurface *_verse;
    WordVerseToggleLook _look;
};

class MrSelectCheckbox final : public TapSurface {
    Q_OBJECT
public:
    MrSelectCheckbox(bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] bool isSelected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _selected;
};

} // namespace lectorio
