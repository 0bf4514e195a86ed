/*
 * Scans a text for links, draws it as plain and linked runs, and acts on taps. Each scan shows the
 * links found at once, then starts two lookups whose results are merged in as they end. A
 * generation number ties each lookup to the text it was started for. Taps come back as an index
 * into the drawn links, so runs and that list must be rebuilt together.
 */
#include "features/analysis/presentation/widgets/analysis_linked_text.h"

#include "features/analysis/presentation/widgets/analysis_span_text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

// The search starts at the widget itself and stops at the first modal, so an outer sheet below a
// nested one stays open. A null widget gives false.
bool dismissEnclosingModal(QWidget *widget)
{
    for (QWidget *ancestor = widget; ancestor; ancestor = ancestor->parentWidget())
        if (auto *modal = qobject_cast<ModalOverlay *>(ancestor)) {
            modal->close();
            return true;
        }
    return false;
}

AnalysisLinkedText::AnalysisLinkedText(QString text, KitTextStyle style, VerseActionsServices services, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _services(std::move(services)), _view(new AnalysisSpanText({}, std::move(style), this))
{
    auto *column = flushColumn(this);
    column->addWidget(_view);
    connect(_view, &AnalysisSpanText::linkTapped, this, [this](int index) {
        if (index >= 0 && index < _drawn.size())
            open(_drawn[index]);
    });
    scan();
}

void AnalysisLinkedText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    scan();
}

void AnalysisLinkedText::setStyle(KitTextStyle style)
{
    _view->setStyle(std::move(style));
}

void AnalysisLinkedText::scan()
{
    const quint64 generation = ++_generation;
    rebuildSpans(analysisPassageLinks(_text) + analysisConfessionLinks(_text));
    // The count is set before either lookup starts, because a coroutine that never suspends would
    // merge during the call.
    _pendingLookups = 2;
    startDetached(lookUp(this, generation, _text, true));
    startDetached(lookUp(this, generation, _text, false));
}

// A failed lookup still merges, with an empty list, so the pending count can reach zero.
QCoro::Task<> AnalysisLinkedText::lookUp(QPointer<AnalysisLinkedText> view, quint64 generation, QString text, bool lexemes)
{
    QList<AnalysisLink> found;
    try {
        // Two awaits in one conditional expression are miscompiled by g++ 12.
        if (lexemes)
            found = co_await analysisLexemeLinks(text);
        else
            found = co_await analysisTheologianLinks(text);
    } catch (const std::exception &) {
    }
    if (view)
        view->merge(generation, found);
}

void AnalysisLinkedText::merge(quint64 generation, const QList<AnalysisLink> &found)
{
    if (generation != _generation)
        return;
    if (!found.isEmpty())
        rebuildSpans(_links + found);
    if (--_pendingLookups == 0)
        Q_EMIT lookupsSettled();
}

// Of two links with the same start, the earlier in the list wins. For a text of length 9, links
// 0–5, 3–8 and 8–10 leave only 0–5: the second starts before 5 and the third ends past 9.
QList<AnalysisLink> AnalysisLinkedText::drawableLinks(const QList<AnalysisLink> &links, int textLength)
{
    QList<AnalysisLink> sorted = links;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    QList<AnalysisLink> drawn;
    int cursor = 0;
    for (const AnalysisLink &link : sorted) {
        if (link.start < cursor || link.end > textLength || link.end <= link.start)
            continue;
        drawn.append(link);
        cursor = link.end;
    }
    return drawn;
}

void AnalysisLinkedText::rebuildSpans(QList<AnalysisLink> links)
{
    // The full list is kept beside the drawn one, since a late link that starts earlier can
    // displace one already drawn.
    _links = std::move(links);
    _drawn = drawableLinks(_links, int(_text.size()));
    QList<AnalysisTextRun> runs;
    int cursor = 0;
    // For "See John 3:16 now" with a link at 4–13, the runs are "See " with -1, "John 3:16" with
    // index 0 and " now" with -1.
    for (qsizetype i = 0; i < _drawn.size(); ++i) {
        const AnalysisLink &link = _drawn[i];
        if (link.start > cursor)
            runs.append({_text.mid(cursor, link.start - cursor), std::nullopt, -1});
        runs.append({_text.mid(link.start, link.end - link.start), std::nullopt, int(i)});
        cursor = link.end;
    }
    if (cursor < _text.size())
        runs.append({_text.mid(cursor), std::nullopt, -1});
    _view->setRuns(runs);
}

void AnalysisLinkedText::dismissEnclosingSheet()
{
    dismissEnclosingModal(this);
}

void AnalysisLinkedText::open(const AnalysisLink &link)
{
    if (link.kind == AnalysisLinkKind::passage) {
        if (!link.verse)
            return;
        QPointer<AnalysisLinkedText> self(this);
        // The enclosing sheet stays open under the verse actions and closes only once they report
        // navigation; the guarded pointer covers this widget being gone by then.
        startDetached(showVerseActionsSheet(this, _services, *link.verse,
                                            {.onNavigated = [self] {
                                                 if (self)
                                                     self->dismissEnclosingSheet();
                                             },
                                             .onOpenInBible = {}}));
        return;
    }
    if (!link.route)
        return;
    const QPointer<Router> router = _services.router;
    dismissEnclosingSheet();
    if (router)
        router->push(*link.route);
}

} // namespace lectorio
