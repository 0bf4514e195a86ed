#pragma once

// Addresses of the outside study sites a verse links to: the translation-tips
// site (a verse page when one exists, else its search) and the translators'
// notes site.

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

[[nodiscard]] QUrl translationTipsSearchUri(const QString &bookName, int chapter, int verse);
// "gen-1-1" separated, "gen-11" joined; none for a book the site does not know.
[[nodiscard]] std::optional<QString> translationTipsSlug(const QString &bookName, int chapter, int verse,
                                                         bool separated);
[[nodiscard]] QUrl translationTipsVerseUri(const QString &slug);
// The status of a HEAD request within 4 s; throws when none came.
QCoro::Task<int> translationTipsHeadStatus(QUrl address);
// The joined page, then the separated one, else the search; a failed probe
// gives the search at once.
QCoro::Task<QUrl> resolveTranslationTipsUri(QString bookName, int chapter, int verse);

[[nodiscard]] QUrl netBibleNotesUri(const QString &bookName, int chapter, int verse);

// A publisher's address as shown: its host with "www." in front.
[[nodiscard]] QString publisherDisplayHost(const QString &address);

} // namespace lectorio
