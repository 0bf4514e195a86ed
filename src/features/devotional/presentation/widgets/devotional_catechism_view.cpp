/*
 * Shows one section of a confession document, found through a route. The constructor draws a
 * loading ring and starts _load as a detached task; _load stores its result, clears the loading
 * flag and calls _show again to replace the ring. An unusable route, a failed load and an unknown
 * section all leave the entry unset and end in the same message. The task is static and holds the
 * view by QPointer, so the view may be destroyed during the load.
 */
#include "features/devotional/presentation/widgets/devotional_catechism_view.h"

#include "features/devotional/presentation/widgets/devotional_card_scroll.h"
#include "features/devotional/presentation/widgets/devotional_scripture_support.h"
#include "features/devotional/presentation/widgets/devotional_step_states.h"
#include "models/confessions/confession_document.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "shared/widgets/layout/discard_later.h"

#include <QScrollArea>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace lectorio {
namespace {

struct CatechismTarget {
    QString documentId;
    QString sectionId;
};

// For "/confessions/abc?section=q1" the path splits into "confessions" and "abc", which gives
// document "abc" and section "q1". Empty parts are skipped, so a doubled slash does not shift the
// positions. The first segment is not compared with anything.
std::optional<CatechismTarget> catechismTargetOf(const QString &route)
{
    const QUrl url(route);
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString section = QUrlQuery(url).queryItemValue(QStringLiteral("section"), QUrl::FullyDecoded);
    if (!url.isValid() || segments.size() < 2 || section.isEmpty())
        return std::nullopt;
    return CatechismTarget{segments.at(1), section};
}

} // namespace

DevotionalCatechismView::DevotionalCatechismView(QString route, QString translationId, BibleJsonService *text,
                                                 QPointer<Router> router, DocumentLoader load, QWidget *parent)
    : QWidget(parent), _route(std::move(route)), _translationId(std::move(translationId)), _text(text),
      _router(std::move(router)), _loadDocument(std::move(load))
{
    setObjectName(QStringLiteral("DevotionalCatechismView"));
    // An empty std::function would throw when called, so the library's loader takes its place
    // before _load starts.
    if (!_loadDocument)
        _loadDocument = [](QString id) { return ConfessionLibraryService::instance().loadDocument(std::move(id)); };
    _outer = flushColumn(this);
    _show();
    startDetached(_load(QPointer<DevotionalCatechismView>(this)));
}

// Runs on a live view up to the first co_await, so self is used unchecked there; after that it has
// to be tested.
QCoro::Task<> DevotionalCatechismView::_load(QPointer<DevotionalCatechismView> self)
{
    std::optional<DevotionalCatechismEntry> entry;
    const std::optional<CatechismTarget> target = catechismTargetOf(self->_route);
    if (target) {
        try {
            QCoro::Task<ConfessionDocument> loading = self->_loadDocument(target->documentId);
            const ConfessionDocument document = co_await std::move(loading);
            // The heading and section are copied into the entry, because the document is a local
            // of this coroutine and goes away with it.
            if (const ConfessionSection *section = document.sectionById(target->sectionId))
                entry = DevotionalCatechismEntry{document.headingFor(*section), *section};
        } catch (...) {
            entry.reset();
        }
    }
    if (!self)
        co_return;
    self->_entry = std::move(entry);
    // Cleared before _show, which would otherwise draw the ring again.
    self->_loading = false;
    self->_show();
}

void DevotionalCatechismView::_show()
{
    discardWidgetLater(_body);
    // The support widget lived inside the old body, so the pointer is reset here and set again
    // only if the new body has proofs.
    _support = nullptr;
    if (_loading) {
        _body = centredLoadingRing();
    } else if (!_entry || _entry->heading.isEmpty() || _entry->section.text.trimmed().isEmpty()) {
        // An entry with an empty heading or a blank answer is treated like a missing one, so no
        // half-filled card appears.
        _body = devotionalStepMessage(kUnavailable);
    } else {
        const ConfessionSection &section = _entry->section;
        // A section with a title counts as a question and its text as the answer, marked "Q. " and
        // "A. "; an untitled one is shown without the marks.
        const bool asked = !section.title.trimmed().isEmpty();
        auto *page = new QWidget;
        auto *column = flushColumn(page, 0);
        if (!section.label.trimmed().isEmpty()) {
            column->addWidget(
                new KitText(section.label.toUpper(), {.font = kitFont(11, 700, 1.0), .colour = &AppColors::primary}));
            column->addSpacing(10);
        }
        column->addWidget(new KitText((asked ? QStringLiteral("Q. ") : QString()) + _entry->heading,
                                      {.font = kitFont(17, 800), .lineHeight = 1.4}));
        column->addSpacing(12);
        column->addWidget(new KitText((asked ? QStringLiteral("A. ") : QString()) + section.text.trimmed(),
                                      {.font = kitFont(15), .colour = &AppColors::textSecondary, .lineHeight = 1.55}));
        const QList<ConfessionProofText> proofs = section.uniqueProofTexts();
        if (!proofs.isEmpty()) {
            column->addSpacing(20);
            _support = new DevotionalScriptureSupport(proofs, _translationId, _text, _router);
            column->addWidget(_support);
        }
        column->addStretch(1);
        _body = devotionalCardScroll(page);
    }
    _outer->addWidget(_body);
}

// Collects the labels at any depth of the current body. isHidden is true only for a widget that is
// itself hidden, so the texts are found even before the view is on screen.
QStringList DevotionalCatechismView::texts() const
{
    QStringList shown;
    if (_body)
        for (const KitText *text : _body->findChildren<KitText *>())
            if (!text->isHidden())
                shown << text->text();
    return shown;
}

} // namespace lectorio
