/*
 * Loads the text of one verse asynchronously and shows it once it arrives. Each load takes a new
 * generation number, clears the view and starts a detached coroutine, which hands its result to
 * finishLoad. Only the result of the latest load is shown.
 */
#include "features/topic_orbit/presentation/widgets/orbit_verse_text.h"

#include "services/bible/bible_json_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

OrbitVerseText::OrbitVerseText(OrbitVersePayload payload, QString translation, QWidget *parent)
    : QWidget(parent), _payload(std::move(payload)), _translation(std::move(translation)),
      _text(new KitText({}, {.font = kitFont(14), .maxLines = maxLines, .lineHeight = 1.45}, this))
{
    auto *column = flushColumn(this);
    column->addWidget(_text);
    _text->hide();
    setMinimumHeight(gapHeight);
    load();
}

// The new payload is stored even when nothing is loaded again, as it may differ in parts that the
// reference does not show, such as its note.
void OrbitVerseText::setVerse(OrbitVersePayload payload, QString translation)
{
    const bool same = payload.reference() == _payload.reference() && translation == _translation;
    _payload = std::move(payload);
    _translation = std::move(translation);
    if (!same)
        load();
}

QString OrbitVerseText::shownText() const { return _text->isVisibleTo(this) ? _text->text() : QString(); }

void OrbitVerseText::load()
{
    // If load 2 starts while load 1 still waits, the result of load 1 arrives with 1 against a
    // _generation of 2 and is dropped.
    const quint64 generation = ++_generation;
    _loading = true;
    _text->setText({});
    _text->hide();
    updateGeometry();
    startDetached(loadInto(QPointer<OrbitVerseText>(this), _payload, _translation, generation));
}

// Static, with parameters by value: the coroutine keeps its own copies and touches no member after
// the wait, during which the widget may be destroyed.
QCoro::Task<> OrbitVerseText::loadInto(QPointer<OrbitVerseText> view, OrbitVersePayload payload, QString translation,
                                       quint64 generation)
{
    QString text;
    // A failure is logged and leaves the text empty, yet still reaches finishLoad, so loading ends
    // and settled is emitted.
    try {
        text = co_await BibleJsonService::instance().getVerse(payload.bookId, payload.chapter, payload.verse,
                                                              translation);
    } catch (const std::exception &error) {
        qWarning() << "OrbitVerseText:" << payload.reference() << translation << error.what();
    }
    if (view)
        view->finishLoad(generation, text.trimmed());
}

void OrbitVerseText::finishLoad(quint64 generation, const QString &text)
{
    if (generation != _generation)
        return; // a later load owns the view
    _loading = false;
    _text->setText(text);
    _text->setVisible(!text.isEmpty());
    updateGeometry();
    // Comes last, so that a listener finds the text and isLoading already up to date.
    Q_EMIT settled();
}

} // namespace lectorio
