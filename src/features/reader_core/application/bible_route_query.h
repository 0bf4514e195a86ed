#pragma once

// How the reader reads its route "/bible?…" on every build: the translation,
// book, chapter and verse to show, the flash token, the route key that tells
// a new location from a rebuild, and whether a drawer request is due. A place
// named without a translation is in the common numbering and opens where the
// reading translation holds it.

#include "utils/uri_encoding.h"

#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

struct BibleChapterRef {
    QString bookId;
    int chapter = 1;
    friend bool operator==(const BibleChapterRef &, const BibleChapterRef &) = default;
};

// Where a held reading spot moves the chapter and verse when the translation
// switches; the reader's continuous reading supplies it.
struct BibleRouteAnchor {
    int chapter = 1;
    std::optional<int> verse;
};
using BibleRouteAnchorHook = std::function<BibleRouteAnchor(const QString &bookId, int chapter, const QueryItems &query,
                                                            std::optional<int> verse, const QString &translationId)>;

// What the reader knows besides its route.
struct BibleRouteContext {
    // The translation store's reading translation.
    QString storeTranslationId;
    // The chapter the screen has loaded, if any.
    std::optional<BibleChapterRef> loaded;
    // The location store's book and chapter, if both are known.
    std::optional<BibleChapterRef> stored;
    // The route key and drawer key of the previous build.
    std::optional<QString> previousRouteKey;
    std::optional<QString> previousDrawerKey;
    // None leaves chapter and verse as read.
    BibleRouteAnchorHook anchorAcrossTranslationSwitch;
};

struct BibleRouteReading {
    QString translationId;
    // Only without "translation" does the screen follow the translation store.
    bool translationFromQuery = false;
    QString bookId;
    int chapter = 1;
    std::optional<int> verse;
    std::optional<QString> flashToken;
    // Book id, chapter and verse joined by "|" (empty without a verse).
    QString routeKey;
    // The location differs from the previous build's: word-study surfaces close.
    bool routeChanged = false;
    // The drawer key to keep for the next build.
    std::optional<QString> drawerKey;
    // The verse sources sheet is to open on the verse, at this tab key.
    bool openDrawer = false;
    std::optional<QString> drawerTab;
};

[[nodiscard]] BibleRouteReading readBibleRoute(const QueryItems &query, const BibleRouteContext &context);

} // namespace lectorio
