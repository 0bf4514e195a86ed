#pragma once

// One recording handed to the app-wide player: a hymn in an instrument, a
// Bible reading as a queue of chapters, a confession or letter narration as a
// queue of sections, or a journal recording.

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct HymnTrack {
    QString id;
    QString title;
    QString audioUri;
    std::optional<QString> author;
    bool isAiChoir = false;
    QMap<QString, QString> instrumentUrls;
    std::optional<QString> instrument;
    std::optional<QString> hymnId;
    std::optional<QString> artwork;
    QString kind;
    QStringList sources;
    int startChapter = 0;

    // The Bible reading of `bookId` from `startChapter` on; artwork is the program's icon.
    [[nodiscard]] static HymnTrack bibleChapter(const QString &bookId, const QString &id, const QStringList &sources,
                                                int startChapter, const std::optional<QString> &author,
                                                const QString &title);
    [[nodiscard]] static HymnTrack confession(const std::optional<QString> &artwork, const QString &id,
                                              const QStringList &sources, const std::optional<QString> &author,
                                              const QString &title);
    [[nodiscard]] static HymnTrack letter(const std::optional<QString> &artwork, const QString &id,
                                          const QStringList &sources, const std::optional<QString> &author,
                                          const QString &title);

    // A copy with another recording and instrument.
    [[nodiscard]] HymnTrack copyWith(const QString &audioUri, const std::optional<QString> &instrument) const;

    // "A.I. choir" or the instrument, then the author, joined by " · "; none when both are absent.
    [[nodiscard]] std::optional<QString> displaySubtitle() const;

    // Kinds that play as a queue of sources.
    [[nodiscard]] bool isQueue() const;

    friend bool operator==(const HymnTrack &, const HymnTrack &) = default;
};

// The program's icon, the artwork of Bible readings.
inline const QString kAppIconAsset = QStringLiteral("assets/images/app_v5.png");

} // namespace lectorio
