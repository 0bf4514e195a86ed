/*
 * Answers the reader's plate and chronology lookups from public fields and supplies label boxes of
 * fixed height, so a prose chapter can be laid out with breaks whose places and sizes are known.
 * Plates and pericope starts exist for Genesis 1 alone, and a test changes the fields before the
 * view asks. The ensure calls finish at once and change nothing, so the loaded fields stay as the
 * test set them.
 */
#pragma once

// Small stand-ins for what no module has yet: a two-plate index (Genesis
// 1:2 and 1:5), a chronology with two pericopes of Genesis 1 (one opening an
// era), and break views that are plain boxes of known heights.

#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "services/bible/reader_prose_lookups.h"

#include <QLabel>

namespace lectorio::test {

class FixturePlates final : public ReaderPlateLookup {
public:
    // False makes markersForVerse answer with an empty list, the same answer as for a verse
    // without plates.
    bool loaded = true;
    // Extra verses with plates, beyond Genesis 1:2 and 1:5.
    QList<int> moreVerses;

    [[nodiscard]] bool isLoaded() const override { return loaded; }
    [[nodiscard]] bool isLoading() const override { return false; }
    QCoro::Task<> ensureLoaded() override { co_return; }
    // Gives at most one plate for a verse, with the verse number in its ref and title so that a
    // check can tell which verse it came from.
    [[nodiscard]] QList<PlateEntry> markersForVerse(const QString &bookId, int chapter, int verse) const override
    {
        if (!loaded || bookId != QLatin1String("genesis") || chapter != 1
            || (verse != 2 && verse != 5 && !moreVerses.contains(verse)))
            return {};
        PlateEntry plate;
        plate.ref = QStringLiteral("Genesis 1:%1").arg(verse);
        plate.bookId = bookId;
        plate.chapter = chapter;
        plate.verse = verse;
        plate.title = QStringLiteral("Plate at %1").arg(verse);
        return {plate};
    }
};

class FixtureChronology final : public ReaderChronologyLookup {
public:
    // Read by isLoaded() alone: pericopeStartsIn() gives the same answer either way, so it is for
    // the caller to ask first.
    bool loaded = true;
    // Start verse → whether that pericope opens its era.
    QMap<int, bool> starts{{1, false}, {9, true}};

    [[nodiscard]] bool isLoaded() const override { return loaded; }
    [[nodiscard]] bool isLoading() const override { return false; }
    QCoro::Task<> ensureLoaded() override { co_return; }
    QCoro::Task<> ensureHarmonyLoaded() override { co_return; }
    [[nodiscard]] QMap<int, Pericope> pericopeStartsIn(const QString &bookId, int chapter) const override
    {
        QMap<int, Pericope> out;
        if (bookId != QLatin1String("genesis") || chapter != 1)
            return out;
        // Each pericope ends at verse 31, so they overlap: with the defaults one covers 1 to 31
        // and the other 9 to 31. The starts are what counts here.
        for (auto it = starts.cbegin(); it != starts.cend(); ++it) {
            Pericope pericope;
            pericope.book = bookId;
            pericope.startChapter = 1;
            pericope.startVerse = it.key();
            pericope.endChapter = 1;
            pericope.endVerse = 31;
            pericope.title = QStringLiteral("Pericope at %1").arg(it.key());
            // An opening pericope gets era 2 and the others era 1, so by default verse 1 is in era
            // 1 and verse 9 opens era 2.
            pericope.era = it.value() ? 2 : 1;
            out.insert(it.key(), pericope);
        }
        return out;
    }
    [[nodiscard]] bool opensEra(const Pericope &pericope) const override
    {
        // Goes by the start verse alone; a verse that is not in the map opens nothing.
        return starts.value(pericope.startVerse, false);
    }
    // Has an answer for whatever id it is given, so the empty case does not arise with this
    // lookup.
    [[nodiscard]] std::optional<BibleEra> eraById(int id) const override
    {
        BibleEra era;
        era.id = id;
        era.name = QStringLiteral("Era %1").arg(id);
        return era;
    }
};

// Plain boxes: era cards 60 high, headings 30, open plate blocks 200 (10 while closing).
inline ProseBreakViews fixtureBreakViews()
{
    // measure and create share one height, so the room set aside before a widget exists matches
    // the widget made later. Both closures hold copies, because they outlive this call. The width
    // passed to measure has no effect.
    const auto box = [](QString name, double height) {
        return ProseBreakView{.measure = [height](double) { return height; },
                              .create = [name, height](QWidget *parent) -> QWidget * {
                                  // The label belongs to the parent it is created with.
                                  auto *label = new QLabel(name, parent);
                                  label->setObjectName(name);
                                  label->setFixedHeight(int(height));
                                  return label;
                              }};
    };
    return {.eraCard = [box](const BibleEra &era, std::function<void()>) { return box("era:" + era.name, 60); },
            .pericopeHeading = [box](const Pericope &pericope) { return box("heading:" + pericope.title, 30); },
            .plateBlock = [box](const InlinePlatesRequest &request) {
                return box(request.open ? QStringLiteral("plates-open") : QStringLiteral("plates-closing"),
                           request.open ? 200 : 10);
            }};
}

} // namespace lectorio::test
