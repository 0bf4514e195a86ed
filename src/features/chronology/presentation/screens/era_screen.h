#pragma once

// One era's page ("/chronology/era/:eraId"): its name, span and passage
// count, its reading note, what happened elsewhere in the world, and its
// passages in reading order, each opening the reader at its first verse.

#include <QWidget>

namespace lectorio {

class ChronologyIndex;
class Router;
struct BibleEra;

class EraScreen final : public QWidget {
    Q_OBJECT
public:
    EraScreen(int eraId, Router &router, ChronologyIndex &index, QWidget *parent = nullptr);

    [[nodiscard]] int eraId() const { return _eraId; }
    [[nodiscard]] bool loaded() const { return _loaded; }

private:
    void _showPage();
    [[nodiscard]] QWidget *_eraPage(const BibleEra &era);

    int _eraId;
    Router &_router;
    ChronologyIndex &_index;
    bool _loaded = false;
    QWidget *_content = nullptr;
};

// The route's page: a missing or non-numeric id is era 1.
[[nodiscard]] QWidget *buildEraScreen(const QString &eraIdText, Router &router);

} // namespace lectorio
