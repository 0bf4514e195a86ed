/*
 * Lets the reader pick one verse with variant readings from a strip of chips and maps that verse.
 * The card asks for the book's scan and the chapter's comparison, shows a note while there is
 * nothing to map, then hands a copy of the comparison to the section. The section rebuilds its
 * content for a new comparison, a chosen verse or an answer to the English request, and carries
 * the map panel over when the verse stays the same. The map waits for that answer, which may hold
 * no English. After a build the section signals the card, which sets or drops its hint.
 */
#include "features/insights/presentation/widgets/edition_verse_map_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_text.h"
#include "features/insights/presentation/widgets/edition_verse_orbit_panel.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/tagged_text_missing.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kMapLoadingHeight = 340;

// Used for measuring in sizeHint and for drawing in paintEvent; with two different fonts the label
// could outgrow its pill.
QFont chipFont() { return kitFont(12.5, 600); }

// The arguments are taken by value because the coroutine can go on after _startEnglish has
// returned, when references to its locals would dangle. The section is held as a QPointer, so
// done, which captures the bare section, is not called once the widget is gone. Without a text
// service the load is skipped and done still gets an empty answer.
QCoro::Task<> loadEnglish(QPointer<EditionVerseMapSection> section, BibleJsonService *text, std::shared_ptr<int> ticket,
                          std::weak_ptr<int> current, QString bookId, int chapter, bool newTestament,
                          QString translationId, QList<VariationUnit> units, int verse,
                          std::function<void(std::optional<EditionVerseEnglish>)> done)
{
    std::optional<EditionVerseEnglish> english;
    // A load that throws leaves the English empty and still reports back, so the map is drawn
    // without it; an escaping exception would leave the loading box up for good.
    try {
        if (text) {
            QCoro::Task<EditionVerseEnglish> loading =
                EditionVerseEnglish::load(*text, bookId, chapter, newTestament, translationId, units, verse);
            english = co_await std::move(loading);
        }
    } catch (...) {
    }
    // A request dropped for another verse answers nobody.
    if (section && current.lock() == ticket)
        done(std::move(english));
}

} // namespace

EditionVerseChip::EditionVerseChip(QString label, QString semanticLabel, bool selected, std::function<void()> onTap,
                                   QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _selected(selected)
{
    setObjectName(QStringLiteral("EditionVerseChip"));
    setAccessibleName(semanticLabel);
    setCursor(Qt::PointingHandCursor);
    // The size is settled here once, so the label has to be in place already, as the initialiser
    // list ensures.
    setFixedSize(sizeHint());
}

QSize EditionVerseChip::sizeHint() const
{
    const QFontMetricsF metrics(chipFont());
    // Rounded up before the padding so that a fraction of a pixel never clips the text: an advance
    // of 30.2 gives 31 + 22 = 53 wide, a font height of 15.1 gives 16 + 10 = 26 high.
    return {int(std::ceil(metrics.horizontalAdvance(_label))) + 22, int(std::ceil(metrics.height())) + 10};
}

void EditionVerseChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel in on each side, since a one-pixel pen is centred on its path and would
    // otherwise lose its outer half at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(_selected ? AppColors::primary() : AppColors::border(), 1));
    painter.setBrush(_selected ? QBrush(AppColors::primary()) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(chipFont());
    painter.setPen(_selected ? AppColors::background() : AppColors::text());
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

// The comparison must not be null: the first build runs inside this constructor and dereferences
// it. The built signal of that first build goes out before a caller can connect, so the caller has
// to read map() itself afterwards.
EditionVerseMapSection::EditionVerseMapSection(std::shared_ptr<const EditionWitnesses> comparison, int chapter,
                                               QList<int> verses, QString translationId, BibleJsonService *text,
                                               std::function<void(const QString &)> openEdition, QWidget *parent)
    : QWidget(parent), _translationId(std::move(translationId)), _text(text), _openEdition(std::move(openEdition)),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("EditionVerseMapSection"));
    _column->setContentsMargins(0, 0, 0, 0);
    setComparison(std::move(comparison), chapter, std::move(verses));
}

// The chosen verse is kept across a new comparison; _buildContent falls back to the first varying
// verse when the choice is not among the new ones.
void EditionVerseMapSection::setComparison(std::shared_ptr<const EditionWitnesses> comparison, int chapter,
                                           QList<int> verses)
{
    _comparison = std::move(comparison);
    _chapter = chapter;
    _verses = std::move(verses);
    _build();
}

// Rebuilds at once and discards the chips, so a chip's own tap handler must queue this call. A
// verse without variation units is remembered but not mapped: with verses 3 and 9 varying,
// select(5) maps 3.
void EditionVerseMapSection::select(int verse)
{
    _selected = verse;
    _build();
}

// For the New Testament the SBLGNT row is preferred, and the base edition's row serves when that
// one is absent or lacks the verse. Otherwise both loops look for the base edition. The result is
// empty when no row has the verse.
QString EditionVerseMapSection::verseText(int verse) const
{
    const EditionWitnesses &comparison = *_comparison;
    const QString edition =
        comparison.readings.isNewTestament() ? QStringLiteral("sblgnt") : comparison.baseEdition;
    for (const EditionWitness &row : comparison.witnesses)
        if (row.id == edition && row.texts.contains(verse))
            return row.texts.value(verse);
    for (const EditionWitness &row : comparison.witnesses)
        if (row.id == comparison.baseEdition)
            return row.texts.value(verse);
    return {};
}

void EditionVerseMapSection::_startEnglish(int verse, const QList<VariationUnit> &units)
{
    // The state is reset before the load starts because the answer may arrive inside
    // startDetached; resetting afterwards would wipe it and leave the section loading.
    _englishVerse = verse;
    _englishDone = false;
    _english.reset();
    _englishTicket = std::make_shared<int>(verse);
    startDetached(loadEnglish(this, _text, _englishTicket, _englishTicket, _comparison->bookId, _chapter,
                              _comparison->readings.isNewTestament(), _translationId, units, verse,
                              [this](std::optional<EditionVerseEnglish> english) {
                                  _english = std::move(english);
                                  _englishDone = true;
                                  // An answer at hand comes inside the build that asked: build after it.
                                  QMetaObject::invokeMethod(
                                      this, [this] { _build(); }, Qt::QueuedConnection);
                              }));
}

// Signals after _buildContent has returned by whichever path, so listeners find map() already
// settled.
void EditionVerseMapSection::_build()
{
    _buildContent();
    Q_EMIT built();
}

void EditionVerseMapSection::_buildContent()
{
    const BookReadings &readings = _comparison->readings;
    // Keeps the order of the given verses, which is also the order of the chips and decides which
    // verse is mapped by default.
    _varying.clear();
    for (int verse : _verses)
        if (!readings.unitsFor(_chapter, verse).isEmpty())
            _varying.push_back(verse);
    _current = _varying.isEmpty() ? 0 : (_selected && _varying.contains(*_selected) ? *_selected : _varying.first());
    _chips.clear();
    // The map of the same verse moves to the new content (the old one goes
    // with whatever it still holds): a new map would fly its opening again.
    const QPointer<EditionVerseOrbitPanel> kept = _map;
    // Cleared before the early returns below, so map() is null for a chapter without units and
    // while the English is loading. In those cases the old panel stays a child of the outgoing
    // content and is deleted with it.
    _map = nullptr;
    hideAndDeleteLater(_content);
    _content = new QWidget(this);
    _column->addWidget(_content);
    auto *column = flushColumn(_content, 0);
    if (_varying.isEmpty()) {
        _attribution.clear();
        column->addWidget(new InsightsCardNote(QStringLiteral("The apparatus records no variation units in this chapter.")));
        return;
    }
    const bool sbl = readings.isNewTestament();
    _attribution = sbl ? QStringLiteral("Readings from the SBLGNT apparatus · CC BY 4.0")
                       : QStringLiteral("Readings from STEPBible TAHOT · CC BY 4.0");
    column->addWidget(new KitText(_attribution, {.font = kitFont(10.5), .colour = &AppColors::textMuted}));
    column->addSpacing(8);

    auto *chipScroll = new QScrollArea;
    auto *chipRow = new QWidget;
    auto *chips = flushRow(chipRow, 6);
    for (int verse : _varying) {
        const QString reference = QString::number(_chapter) + QLatin1Char(':') + QString::number(verse);
        auto *chip = new EditionVerseChip(reference, QStringLiteral("Map verse ") + reference, verse == _current,
                                          [this, verse] {
                                              // Rebuilt on the next turn: the chip tapped is among what goes.
                                              QMetaObject::invokeMethod(this, [this, verse] { select(verse); },
                                                                        Qt::QueuedConnection);
                                          });
        _chips.push_back(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    makePlainHorizontalStrip(*chipScroll, chipRow);
    column->addWidget(chipScroll);
    column->addSpacing(10);

    // Passed on to the panel unmodified: the panel recognises an unchanged verse by list data that
    // is still shared, and a detached copy would make it rebuild the map.
    const QList<VariationUnit> units = readings.unitsFor(_chapter, _current);
    // A rebuild for the verse last asked for reuses its answer or goes on waiting. The ticket is
    // null until the first request, which tells "never asked" apart from a real match with the
    // initial 0.
    if (_current != _englishVerse || !_englishTicket)
        _startEnglish(_current, units);
    // Tested after _startEnglish, not instead of it: when the answer came at once, the map is
    // built in this same pass and no loading box appears.
    if (!_englishDone) {
        auto *loading = new QWidget;
        loading->setFixedHeight(kMapLoadingHeight);
        auto *box = flushColumn(loading);
        box->addWidget(new InsightsCardLoading, 0, Qt::AlignCenter);
        column->addWidget(loading);
        return;
    }
    EditionVerseOrbitInput input;
    input.baseLabel = sbl ? QStringLiteral("SBL") : QStringLiteral("base");
    input.chapter = _chapter;
    input.verse = _current;
    input.reference = QString::number(_chapter) + QLatin1Char(':') + QString::number(_current);
    input.verseText = verseText(_current);
    input.units = units;
    input.english = _english;
    input.sblBase = sbl;
    // A kept panel exists only if the previous build ended with a map, so after a loading box a
    // new one is made even for the same verse.
    if (kept && _keptVerse == _current) {
        // The second argument is right-to-left: true for the Hebrew text, false for the Greek.
        kept->setVerse(std::move(input), !sbl);
        _map = kept;
    } else {
        _map = new EditionVerseOrbitPanel(std::move(input), !sbl, _openEdition);
    }
    _keptVerse = _current;
    // Adding a kept panel here moves it out of the old content, which must happen before that
    // content's deferred deletion runs.
    column->addWidget(_map);
}

EditionVerseMapCard::EditionVerseMapCard(InsightsProviders &providers, Router *router, TranslationStore *translations,
                                         InsightsScope scope, QString scopeLabel, QWidget *parent)
    : EditionCardFrame(providers, router, translations, std::move(scope), std::move(scopeLabel),
                       QStringLiteral("Witness map"), parent),
      _text(providers.text())
{
    setObjectName(QStringLiteral("EditionVerseMapCard"));
    _show();
}

// May run again on the same card, so each path either updates the section in place or forgets it.
// Forgetting clears the pointer without deleting the widget, and makes a later run build a new
// section.
void EditionVerseMapCard::_show()
{
    // The footnote names the book's own sources: its verse list is the tagged text's.
    const bool hebrew = BookTermScan::sourceFor(scope().bookId()) == QLatin1String("TAHOT");
    if (showBookScope(
            hebrew ? QStringLiteral("Open Scriptures Hebrew Bible verses · STEPBible TAHOT readings")
                   : QStringLiteral("SBL Greek New Testament verses · SBLGNT apparatus"),
            QStringLiteral("Switch to a chapter to map a verse's readings and the editions that carry each one."))) {
        _section.clear();
        return;
    }
    // Readings to tap only once a verse is mapped.
    frameChapter(QStringLiteral("One verse at a time · readings and their witnesses"), QString());
    // The chapter is dereferenced unchecked and relies on the book-scope return above.
    const int chapter = *scope().chapter();
    MemoCell<BookTermScan> &scan = watch().scan(scope().bookId());
    // Until the scan is in, the comparison is asked over no verses.
    const QList<int> verses = scan.value() ? scan.value()->versesIn(chapter) : QList<int>();
    const QString translation = translationId();
    MemoCell<EditionWitnesses> &cell = watch().witnesses(scope().bookId(), chapter, translation, verses);
    // A comparison that is in wins over an error; the error note shows only while there is no
    // value, and the loading note while there is neither.
    QWidget *note = nullptr;
    if (!cell.value())
        note = cell.error() ? static_cast<QWidget *>(new InsightsCardNote(QStringLiteral("Readings unavailable offline.")))
                            : new InsightsCardLoading;
    else if (verses.isEmpty())
        note = taggedTextMissing(watch().providers().packs(), scope().bookId(), QStringLiteral("The witness map"),
                                 [this] { _show(); });
    if (note) {
        _section.clear();
        card()->setBody(note);
        return;
    }
    // The section gets its own copy, so it doesn't depend on the cell keeping its value.
    auto comparison = std::make_shared<const EditionWitnesses>(*cell.value());
    // Updating in place keeps the chosen verse, the English already loaded and the map panel, all
    // of which a new section would start without.
    if (_section) {
        _section->setComparison(std::move(comparison), chapter, verses);
        return;
    }
    _section = new EditionVerseMapSection(std::move(comparison), chapter, verses, translation, _text, editionOpener());
    // The section pointer is compared with _section before it is used, so a signal from a section
    // the card has since forgotten leaves the hint alone.
    const auto hint = [this, section = _section.data()] {
        if (section == _section)
            card()->setHint(section->map() ? std::optional(QStringLiteral("Tap a reading")) : std::nullopt);
    };
    connect(_section, &EditionVerseMapSection::built, this, hint);
    // Called once by hand because the section's first build signalled from its constructor, before
    // the connection above existed.
    hint();
    card()->setBody(_section);
}

} // namespace lectorio
