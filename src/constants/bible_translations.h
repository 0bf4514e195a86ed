#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One entry of the fixed catalogue of Bible texts.
struct BibleTranslation final {
    QString id;
    QString abbreviation;
    QString name;
    // Used for shared or copied verses when it differs from the abbreviation.
    std::optional<QString> citationLabel;
    // Id at the online Scripture service; such a text has no local copy and is streamed.
    std::optional<QString> apiBibleId;
    bool coversWholeCanon = false;
    std::optional<QString> copyrightNotice;
    std::optional<QString> copyrightShort;
    bool downloadable = false;
    bool publisherLicensed = false;
    std::optional<QString> publisherUrl;
    // "en", "es", "la", "grc", "hbo" or "arc".
    QString language;
    bool rightToLeft = false;
    bool standardVersification = false;
    bool vulgatePsalmNumbering = false;
    // Picker group when it is not the one the language gives.
    std::optional<QString> group;
    std::optional<QString> apiBibleAudioId;
    bool noOnlineAudio = false;

    [[nodiscard]] QString effectiveCitationLabel() const { return citationLabel.value_or(abbreviation); }
    // The recorded audio Bible to stream for this text, if any.
    [[nodiscard]] std::optional<QString> audioId() const;

    friend bool operator==(const BibleTranslation &, const BibleTranslation &) = default;
};

// The readable translations, in catalogue order.
[[nodiscard]] const QList<BibleTranslation> &bibleTranslations();
// Texts used only to compare editions and witnesses, in catalogue order.
[[nodiscard]] const QList<BibleTranslation> &editionOnlyTranslations();

// Case-insensitive lookup in both lists; nullptr when the id is unknown.
[[nodiscard]] const BibleTranslation *translationById(const QString &id);
[[nodiscard]] bool isEditionOnlyTranslation(const QString &id);
// Every downloadable entry, readable ones first, each list in catalogue order.
[[nodiscard]] const QList<BibleTranslation> &downloadableBibleTranslations();

} // namespace lectorio
