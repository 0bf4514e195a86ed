#pragma once

// One verse of "Verses to Study": its reference and tag, its text, its
// topic links and the centuries of its commentators in one tappable block;
// opened, the commentators' voices and a way into the reader.

#include "features/insights/application/verse_landscape.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace lectorio {

class InsightsProviders;
class KitText;
class Router;
class VerseCommentaryExpansion;
struct Topic;

// "Most commented" in the primary colour, "Hidden gem" in the secondary text colour.
class VerseTagChip final : public QWidget {
    Q_OBJECT
public:
    explicit VerseTagChip(VerseTag tag, QWidget *parent = nullptr);

    [[nodiscard]] VerseTag tag() const { return _tag; }
    [[nodiscard]] QString label() const { return verseTagLabel(_tag); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VerseTag _tag;
};

// Where a row's verse text is kept among the providers' snippets.
[[nodiscard]] QString verseLandscapeSnippetKey(const QString &bookId, const VerseHighlight &highlight,
                                               const QString &translationId);

class VerseLandscapeRow final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        VerseHighlight highlight;
        QString bookId;
        QString translationId;
        bool expanded = false;
        std::function<void()> onTap;
        std::function<void()> onOpen;
    };

    VerseLandscapeRow(InsightsProviders &providers, Router *router, QList<Topic> topics, Inputs inputs,
                      QWidget *parent = nullptr);

    [[nodiscard]] const VerseHighlight &highlight() const { return _inputs.highlight; }
    [[nodiscard]] bool isExpanded() const { return _inputs.expanded; }
    // The tappable block of the reference, text, topics and centuries.
    [[nodiscard]] QWidget *block() const { return _block; }
    [[nodiscard]] VerseTagChip *chip() const;
    [[nodiscard]] KitText *snippet() const { return _snippet; }
    // Only while expanded.
    [[nodiscard]] VerseCommentaryExpansion *expansion() const { return _expansion; }
    [[nodiscard]] QAbstractButton *openButton() const { return _open; }

private:
    void _showSnippet();

    InsightsProviders &_providers;
    Inputs _inputs;
    QString _snippetKey;
    QWidget *_block;
    KitText *_snippet;
    VerseCommentaryExpansion *_expansion = nullptr;
    QAbstractButton *_open = nullptr;
};

} // namespace lectorio
