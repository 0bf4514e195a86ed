#pragma once

// Local matches while the user types into the assistant: the passage typed,
// its cross-references, commentaries, hymns, letters, notes, creeds and
// topics, a box per kind. Choosing one leaves the assistant and opens it.

#include "features/ai_chat/application/assistant_search.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class AssistantSuggestionQuery;
class Router;

class AiChatSuggestionBox final : public QWidget {
    Q_OBJECT
public:
    AiChatSuggestionBox(const QString &title, const QString &icon, const QList<AssistantSearchItem> &items,
                        std::function<void(const AssistantSearchItem &)> onSelect, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QList<QWidget *> &rows() const { return _rows; }

private:
    QString _title;
    QList<QWidget *> _rows;
};

struct AiChatSuggestionsInputs {
    AssistantSearchContext search;
    QPointer<Router> router;
    // The host's close; without one the suggestions pop nothing themselves.
    std::function<void()> onLeave;
};

class AiChatSuggestions final : public QWidget {
    Q_OBJECT
public:
    explicit AiChatSuggestions(AiChatSuggestionsInputs inputs, QWidget *parent = nullptr);

    void setInput(const QString &text);
    void setEnabledForInput(bool enabled);
    // Fills the free height instead of its bounded share.
    void setExpanded(bool expanded);
    [[nodiscard]] AssistantSuggestionQuery &query() const { return *_query; }
    [[nodiscard]] const QList<AiChatSuggestionBox *> &boxes() const { return _boxes; }
    [[nodiscard]] bool showsResults() const { return !_boxes.isEmpty(); }
    // The height the bounded view may take in a window of that height.
    [[nodiscard]] static int boundedHeight(int windowHeight, int keyboardHeight = 0);

    void _select(const AssistantSearchItem &item);

Q_SIGNALS:
    void shownChanged();

private:
    void rebuild();

    AiChatSuggestionsInputs _inputs;
    AssistantSuggestionQuery *_query;
    QWidget *_content;
    QVBoxLayout *_column;
    QList<AiChatSuggestionBox *> _boxes;
    bool _enabled = true;
    bool _expanded = false;
};

} // namespace lectorio
