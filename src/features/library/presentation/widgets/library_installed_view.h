#pragma once

// The Library tab's "Installed" view: seven sections (translations, Bible
// audio, commentaries, creeds, letters, hymns, lexicon data) read from the
// download store and the storage manifests when it is built; two columns on
// the desktop shell, one column else.

#include "features/library/application/library_installed_rows.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class AssetPackStore;
class BibleDownloadStore;
class LibraryInstalledRow;
class LibraryLexiconSection;
class LibrarySectionCard;
class Router;

struct LibraryInstalledViewInputs {
    BibleDownloadStore *translations = nullptr;
    AssetPackStore *assetPacks = nullptr;
    Router *router = nullptr;
    bool desktop = false;
    LibraryRemovingSet removing;
    // Starts the removal of an item; the row does not wait for it.
    std::function<void(const LibraryItemKey &)> onRemove;
};

class LibraryInstalledView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnGap = 16;

    explicit LibraryInstalledView(LibraryInstalledViewInputs inputs, QWidget *parent = nullptr);

    // The sections in their order; the desktop columns hold 1, 3, 5, 7 and 2, 4, 6.
    [[nodiscard]] const QList<QWidget *> &sections() const { return _sections; }
    [[nodiscard]] bool twoColumns() const { return _twoColumns; }
    [[nodiscard]] QList<QWidget *> leftColumn() const;
    [[nodiscard]] QList<QWidget *> rightColumn() const;
    [[nodiscard]] LibraryLexiconSection *lexiconSection() const { return _lexicon; }
    // Reads the download store and the storages again and replaces, where it
    // stands, only a section whose rows or busy marks changed; the others stay
    // the widgets a user points at or holds the keys on.
    void refresh(const LibraryRemovingSet &removing);

private:
    // The rows of the six stored sections, in their order.
    [[nodiscard]] QList<QList<LibraryInstalledRowData>> storedRows() const;
    [[nodiscard]] LibrarySectionCard *section(qsizetype index, const QList<LibraryInstalledRowData> &rows);
    void replaceSection(qsizetype index, const QList<LibraryInstalledRowData> &rows);
    void openRow(const LibraryInstalledRowData &row) const;
    // As the row of that key leads now.
    void openRow(const LibraryItemKey &key) const;
    // Once the directory is read, each installed commentary opens its commentator's page.
    void _linkCommentators();

    LibraryInstalledViewInputs _inputs;
    QList<QWidget *> _sections;
    QList<QList<LibraryInstalledRowData>> _shownRows;
    QList<QPointer<LibraryInstalledRow>> _rows;
    LibraryLexiconSection *_lexicon = nullptr;
    bool _twoColumns = false;
};

} // namespace lectorio
