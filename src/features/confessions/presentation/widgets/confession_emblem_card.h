#pragma once

// The document card of the browse list, the search view and the saved
// screen: emblem, title, date and traditions, and an excerpt around the query.

#include "models/confessions/confession_document.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class ConfessionHighlightText;

struct ConfessionEmblemCardOptions {
    std::optional<QString> eyebrow;
    // The text to excerpt; the document's description when absent or blank.
    std::optional<QString> excerptSource;
    QWidget *trailing = nullptr;
    QString query;
    // The document's text is not on the device: the card offers it to download.
    bool toDownload = false;
    // The text is not on the device and cannot be had: why, in place of the offer.
    std::optional<QString> textUnavailable;
    std::function<void()> onTap;
    QMargins margin;
};

// The date label and the tradition labels, joined by "  ·  "; empty when neither exists.
[[nodiscard]] QString confessionMetaLine(const ConfessionMeta &meta);

class ConfessionEmblemCard final : public QWidget {
    Q_OBJECT
public:
    ConfessionEmblemCard(ConfessionDocument document, ConfessionEmblemCardOptions options, QWidget *parent = nullptr);

    [[nodiscard]] const ConfessionDocument &document() const { return _document; }
    [[nodiscard]] ConfessionHighlightText *excerpt() const { return _excerpt; }
    [[nodiscard]] bool offersDownload() const { return _offersDownload; }

private:
    ConfessionDocument _document;
    ConfessionHighlightText *_excerpt = nullptr;
    bool _offersDownload = false;
};

} // namespace lectorio
