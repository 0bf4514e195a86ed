#pragma once

// One translation of the translation catalogue: its names, the state of its
// offline text and the control that downloads, retries or removes it. It
// follows the download store on its own.

#include "constants/bible_translations.h"
#include "shared/widgets/catalog/catalog_row_parts.h"

#include <QPointer>

#include <functional>

namespace lectorio {

class BibleDownloadStore;

class BibleTranslationRow final : public CatalogRowCard {
    Q_OBJECT
public:
    BibleTranslationRow(BibleTranslation translation, BibleDownloadStore &store, std::function<void()> onDownload,
                        QWidget *parent = nullptr);

    [[nodiscard]] const BibleTranslation &translation() const { return _translation; }

private:
    void refresh();

    BibleTranslation _translation;
    QPointer<BibleDownloadStore> _store;
    std::function<void()> _onDownload;
};

inline constexpr auto kBibleAudioInternetNoteText =
    "Audio files are large — you need an internet connection to download, and Wi-Fi is recommended. Once "
    "downloaded, Listen works offline.";

// The bordered Wi-Fi note over the Bible-audio catalogue's list.
[[nodiscard]] QWidget *bibleAudioInternetNote();

} // namespace lectorio
