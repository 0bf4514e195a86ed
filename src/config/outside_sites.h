#pragma once

// Hosts and addresses of the outside sites the program links to: the
// Scripture API's site, the translation-tips and translation-notes sites and
// the sources credited on the About page. Each host is used both in the
// address and in the texts that name the site.

#include <QString>
#include <QUrl>

namespace lectorio {

[[nodiscard]] QString scriptureApiSiteHost();
[[nodiscard]] QString scriptureApiSiteUrl();
[[nodiscard]] QString translationTipsHost();
// "https://" and the tips host; LECTORIO_TRANSLATION_TIPS_URL replaces it
// (a local copy of the site, or a test server).
[[nodiscard]] QUrl translationTipsBaseUrl();
[[nodiscard]] QString translationNotesHost();
// The commentary site that serves one page per book, chapter and verse
// ("/<book slug>/<chapter>/<verse>"); a build setting.
[[nodiscard]] QString commentarySiteHost();

// One credited source: the name its texts give and the page a tap opens.
struct CreditedSite {
    QString name;
    QString url;
};

// The cross-reference data set and its publisher.
[[nodiscard]] CreditedSite crossReferenceDataSite();
// The streak flame animation: its author's handle and the marketplace page.
[[nodiscard]] CreditedSite streakFlameAnimation();
// Publishers of the Strong's-tagged English texts behind word study.
[[nodiscard]] CreditedSite taggedKjvPublisher();
[[nodiscard]] CreditedSite bsbInterlinearPublisher();
[[nodiscard]] CreditedSite taggedWebPublisher();

} // namespace lectorio
