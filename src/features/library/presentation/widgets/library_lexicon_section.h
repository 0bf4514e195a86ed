#pragma once

// The lexicon data in the Library tab: the "Installed Lexicon" section of
// the installed view and the "Lexicon" card of the browse view, both
// following the asset-pack store.

#include "services/asset_packs/asset_pack_catalog.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class AssetPackStore;
class LibraryBrowseCard;
class LibraryInstalledRow;
class LibrarySectionCard;
class Router;

struct LibraryLexiconSectionInputs {
    AssetPackStore *store = nullptr;
    Router *router = nullptr;
    bool desktop = false;
    std::function<bool(const QString &packId)> isRemoving;
    // Starts the removal of an installed pack (asked first by its row).
    std::function<void(const QString &packId)> onRemove;
};

class LibraryLexiconSection final : public QWidget {
    Q_OBJECT
public:
    explicit LibraryLexiconSection(LibraryLexiconSectionInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] LibrarySectionCard *card() const { return _card; }
    [[nodiscard]] QList<LibraryInstalledRow *> rows() const;
    // The muted text shown instead of rows, or empty.
    [[nodiscard]] QString noteText() const;

private:
    void rebuild();

    LibraryLexiconSectionInputs _inputs;
    LibrarySectionCard *_card = nullptr;
};

class LexiconBrowseCard final : public QWidget {
    Q_OBJECT
public:
    LexiconBrowseCard(AssetPackStore *store, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] LibraryBrowseCard *card() const { return _card; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    void rebuild();

    QPointer<AssetPackStore> _store;
    QPointer<Router> _router;
    LibraryBrowseCard *_card = nullptr;
};

} // namespace lectorio
