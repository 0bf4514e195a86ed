#pragma once

// A lexeme's orbit map: its renderings and their verses, the other originals
// rendered the same way and its neighbours around it, with legend, trail and
// the card of the selected node. Given a number (the reader's card) it is
// compact and offers "Open in Lexicon"; without one it follows the word the
// word-study page shows.

#include "features/lexicon/application/lexeme_orbit_cache.h"
#include "features/lexicon/presentation/widgets/lexeme_map_services.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class LexiconTextButton;
class OrbitMapPanel;

// Holds the graph of a number, or of the page's selected word without one,
// and says when it settles.
class LexemeOrbitWatch final : public QObject {
    Q_OBJECT
public:
    LexemeOrbitWatch(LexiconProviders &providers, std::optional<QString> strong, QObject *parent = nullptr);
    ~LexemeOrbitWatch() override;
    // Null while there is no number.
    [[nodiscard]] LexemeOrbitCell *cell() const;

Q_SIGNALS:
    void changed();

private:
    void follow();

    QPointer<LexiconProviders> _providers;
    std::optional<QString> _strong;
    std::unique_ptr<LexemeOrbitLease> _lease;
};

enum class LexemeOrbitState { loading, failed, empty, ready };

// What a view of the cell shows now.
[[nodiscard]] LexemeOrbitState lexemeOrbitState(const LexemeOrbitCell *cell);

class LexemeOrbitPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCompactHeight = 320;
    static constexpr double kPageHeight = 420;

    LexemeOrbitPanel(LexemeMapServices services, std::optional<QString> strong, QWidget *parent = nullptr);

    [[nodiscard]] bool isCompact() const { return _strong.has_value(); }
    [[nodiscard]] LexemeOrbitState state() const { return _state; }
    // Null unless a graph is shown.
    [[nodiscard]] OrbitMapPanel *mapPanel() const { return _map; }
    [[nodiscard]] LexiconTextButton *openButton() const { return _open; }
    [[nodiscard]] const OrbitGraphPtr &graph() const { return _graph; }

private:
    void rebuild();

    LexemeMapServices _services;
    std::optional<QString> _strong;
    LexemeOrbitWatch *_watch;
    QVBoxLayout *_column;
    QWidget *_shown = nullptr;
    OrbitMapPanel *_map = nullptr;
    LexiconTextButton *_open = nullptr;
    OrbitGraphPtr _graph;
    LexemeOrbitState _state = LexemeOrbitState::loading;
};

} // namespace lectorio
