/*
 * Binds the segmented selectors and feature switches to ReadingPreferencesStore in both
 * directions. A tap starts a store setter as a detached task; the store's changed signal then runs
 * refresh, which reads the stored values and updates the controls. A segment row never moves its
 * own selection on a tap: it waits for setSegments, so the filled cell follows the store. Tap
 * handlers hold a QPointer to the store and do nothing once it has gone, while refresh uses a
 * plain reference, being reached through the store's own signal.
 */
#include "features/settings/presentation/widgets/reading_selectors.h"

#include "constants/reading_fonts.h"
#include "services/settings/reading_preferences_store.h"
#include "features/settings/application/settings_labels.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kReadingSegmentRadius = 10;
constexpr int kReadingSegmentInset = 3;

// Keeps its own copy of the segment, so the row can compare a cell's value at any time. Created
// without a parent; the row's layout adopts it.
class ReadingSegmentCell final : public TapSurface {
public:
    ReadingSegmentCell(const ReadingSegment &segment, bool selected, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _segment(segment),
          _label(new KitText(segment.label, {.font = kitFont(13), .wrap = false, .alignment = Qt::AlignCenter}))
    {
        setObjectName(QStringLiteral("ReadingSegment:") + segment.label);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 8, 6, 8);
        layout->addWidget(_label);
        setSemantics(this, segment.label, true);
        setSelected(selected);
    }

    [[nodiscard]] const ReadingSegment &segment() const { return _segment; }

    void setSelected(bool selected)
    {
        _selected = selected;
        QFont font = kitFont(13);
        // A weight of the segment's own wins whether or not the cell is selected: a 700 label in
        // the weight selector stays at 700, and the colour and fill alone show the choice. Preset
        // labels carry no weight and go from 400 to 600 when chosen.
        font.setWeight(readingFontWeight(_segment.labelWeight.value_or(selected ? 600 : 400)));
        _label->setStyle({.font = font,
                          .colour = selected ? ColourRole(&AppColors::background) : ColourRole(&AppColors::textSecondary),
                          .wrap = false,
                          .alignment = Qt::AlignCenter});
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!_selected)
            return;
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        // Cells sit 3 inside the row's outline of radius 10, so a radius of 7 keeps the two curves
        // concentric.
        painter.drawRoundedRect(QRectF(rect()), kReadingSegmentRadius - kReadingSegmentInset, kReadingSegmentRadius - kReadingSegmentInset);
    }

private:
    ReadingSegment _segment;
    KitText *_label;
    bool _selected = false;
};

bool sameSegments(const QList<ReadingSegment> &a, const QList<ReadingSegment> &b)
{
    // Order matters. Passing both ends makes lists of different length unequal instead of reading
    // past the shorter one.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const ReadingSegment &x, const ReadingSegment &y) {
        return x.value == y.value && x.label == y.label && x.labelWeight == y.labelWeight;
    });
}

} // namespace

ReadingSegmentRow::ReadingSegmentRow(QList<ReadingSegment> segments, QVariant selected,
                                     std::function<void(const QVariant &)> onTap, QWidget *parent)
    : QWidget(parent), _segments(std::move(segments)), _selected(std::move(selected)), _onTap(std::move(onTap))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kReadingSegmentInset, kReadingSegmentInset, kReadingSegmentInset, kReadingSegmentInset);
    layout->setSpacing(kReadingSegmentInset);
    rebuildCells();
}

QStringList ReadingSegmentRow::labels() const
{
    QStringList labels;
    for (const ReadingSegment &segment : _segments)
        labels.append(segment.label);
    return labels;
}

// Does not call _onTap, so a refresh from the store cannot start another write. A selected value
// that no segment has leaves every cell unfilled.
void ReadingSegmentRow::setSegments(QList<ReadingSegment> segments, QVariant selected)
{
    // Set before the branch, because both the restyling and rebuildCells compare against it.
    _selected = std::move(selected);
    // The same segments stay, so a second tap or the keyboard's focus lands on the cell it was aimed at.
    if (sameSegments(segments, _segments)) {
        for (QWidget *cell : std::as_const(_cells))
            static_cast<ReadingSegmentCell *>(cell)->setSelected(static_cast<ReadingSegmentCell *>(cell)->segment().value == _selected);
        return;
    }
    _segments = std::move(segments);
    rebuildCells();
}

void ReadingSegmentRow::rebuildCells()
{
    // Read while the old cells still exist, since they take the focus with them, and handed back
    // at the end once the new cells stand.
    const int focusPlace = focusPlaceWithin(this);
    // A tap on a cell can lead here: the old cells go once it has returned.
    for (QWidget *cell : std::as_const(_cells))
        discardWidgetLater(cell);
    // The old cells are still alive at this point, but segmentWidget and setSegments must no
    // longer reach them.
    _cells.clear();
    for (const ReadingSegment &segment : std::as_const(_segments)) {
        const QVariant value = segment.value;
        // _selected is read when the tap comes, not when the cell is built, so a cell kept by
        // setSegments judges by the current choice. value is captured by copy because _segments
        // may be replaced before then.
        auto onTap = [this, value] {
            // The chosen segment again changes nothing.
            if (value != _selected && _onTap)
                _onTap(value);
        };
        auto *cell = new ReadingSegmentCell(segment, value == _selected, std::move(onTap));
        _cells.append(cell);
        layout()->addWidget(cell);
        showNowWithFocus(cell);
    }
    showNowWithFocus(this, focusPlace);
}

void ReadingSegmentRow::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, kReadingSegmentRadius);
}

namespace {

// The weight serves twice: as the value reported on a tap and as the label's own weight, so each
// label is drawn in the weight it sets.
QList<ReadingSegment> readingWeightSegments(const QString &family)
{
    QList<ReadingSegment> segments;
    for (int weight : readingFontFor(family).weights)
        segments.append({weight, fontWeightLabel(weight), weight});
    return segments;
}

// The presets travel as ints to match the int the selector passes as selected; the tap handler
// casts back to ReadingModePreset.
QList<ReadingSegment> readingPresetSegments()
{
    return {{QVariant::fromValue(int(ReadingModePreset::defaults)), QStringLiteral("Default"), std::nullopt},
            {QVariant::fromValue(int(ReadingModePreset::reader)), QStringLiteral("Reader"), std::nullopt},
            {QVariant::fromValue(int(ReadingModePreset::study)), QStringLiteral("Study"), std::nullopt},
            {QVariant::fromValue(int(ReadingModePreset::custom)), QStringLiteral("Custom"), std::nullopt}};
}

// Adding child to the layout parents it to owner, which is why the rows can be built without a
// parent.
QWidget *readingSelectorFrame(QWidget *owner, QWidget *child, int below)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 6, 0, below);
    layout->addWidget(child);
    return owner;
}

} // namespace

ReadingWeightSelector::ReadingWeightSelector(ReadingPreferencesStore &store, QWidget *parent)
    : QWidget(parent), _store(store), _shownFamily(store.fontFamily())
{
    setObjectName(QStringLiteral("ReadingWeightSelector"));
    QPointer<ReadingPreferencesStore> guard(&store);
    _row = new ReadingSegmentRow(readingWeightSegments(store.fontFamily()), store.fontWeight(), [guard](const QVariant &value) {
        if (guard)
            startDetached(guard->setFontWeight(value.toInt()));
    });
    readingSelectorFrame(this, _row, 8);
    connect(&store, &ReadingPreferencesStore::changed, this, &ReadingWeightSelector::refresh);
}

void ReadingWeightSelector::refresh()
{
    // Both are compared: a new family may keep weight 400 yet offer other weights, and then the
    // segments still have to change. When neither differs, nothing shown here has changed and the
    // row is left alone.
    if (_shownFamily == _store.fontFamily() && _row->selected().toInt() == _store.fontWeight())
        return;
    _shownFamily = _store.fontFamily();
    _row->setSegments(readingWeightSegments(_shownFamily), _store.fontWeight());
}

ReadingPresetSelector::ReadingPresetSelector(ReadingPreferencesStore &store, QWidget *parent)
    : QWidget(parent), _store(store)
{
    setObjectName(QStringLiteral("ReadingPresetSelector"));
    QPointer<ReadingPreferencesStore> guard(&store);
    _row = new ReadingSegmentRow(readingPresetSegments(), int(store.preset()), [guard](const QVariant &value) {
        if (guard)
            startDetached(guard->setPreset(ReadingModePreset(value.toInt())));
    });
    readingSelectorFrame(this, _row, 4);
    connect(&store, &ReadingPreferencesStore::changed, this, &ReadingPresetSelector::refresh);
}

void ReadingPresetSelector::refresh()
{
    // The segments are the same four each time, so setSegments restyles the cells in place and
    // keeps the focus.
    if (_row->selected().toInt() != int(_store.preset()))
        _row->setSegments(readingPresetSegments(), int(_store.preset()));
}

ReadingFeatureToggleRow::ReadingFeatureToggleRow(const QString &label, const std::optional<QString> &subtitle,
                                                 bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent), _label(label)
{
    setObjectName(QStringLiteral("ReadingFeatureToggleRow:") + label);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 10, 4, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(label, {.font = kitFont(15)}));
    if (subtitle)
        texts->addWidget(new KitText(*subtitle, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    layout->addLayout(texts, 1);
    layout->addSpacing(12);
    _switch = new KitSwitch(value, std::move(onChanged), label);
    layout->addWidget(_switch, 0, Qt::AlignVCenter);
}

void ReadingFeatureToggleRow::setValue(bool value) { _switch->setValue(value); }

void ReadingFeatureToggleRow::paintEvent(QPaintEvent *) { paintSettingsRowLine(*this); }

ReadingTextFeaturesSection::ReadingTextFeaturesSection(ReadingPreferencesStore &store, QWidget *parent)
    : QWidget(parent), _store(store)
{
    setObjectName(QStringLiteral("ReadingTextFeaturesSection"));
    using Store = ReadingPreferencesStore;
    // Pairs a label with the store's getter and setter as member pointers, so one loop can build
    // the rows. A new feature needs just an entry in the array below.
    struct Feature {
        const char *label;
        std::optional<QString> subtitle;
        bool (Store::*value)() const;
        QCoro::Task<> (Store::*set)(bool);
    };
    const Feature features[] = {
        {"Verse by Verse", std::nullopt, &Store::verseByVerse, &Store::setVerseByVerse},
        {"Poetry Lines", QStringLiteral("Break poetry where the edition does. Off, it reads as prose."),
         &Store::poetryLines, &Store::setPoetryLines},
        {"Red Letters (for words of Christ)", std::nullopt, &Store::redLetters, &Store::setRedLetters},
        {"Verse Numbers", std::nullopt, &Store::verseNumbers, &Store::setVerseNumbers},
        {"Drop Chapter Number", std::nullopt, &Store::chapterDropCap, &Store::setChapterDropCap},
    };
    auto *layout = flushColumn(this, 0);
    QPointer<Store> guard(&store);
    for (const Feature &feature : features) {
        // Copied out because the handler outlives the features array, which goes when the
        // constructor returns.
        auto set = feature.set;
        auto *row = new ReadingFeatureToggleRow(QString::fromUtf8(feature.label), feature.subtitle, (store.*feature.value)(),
                                                [guard, set](bool on) {
                                                    if (guard)
                                                        startDetached(((*guard).*set)(on));
                                                });
        _rows.append({row, feature.value});
        layout->addWidget(row);
    }
    connect(&store, &ReadingPreferencesStore::changed, this, &ReadingTextFeaturesSection::refresh);
}

// Matches the full label, such as "Verse Numbers", and gives null when no row has it, so callers
// must check.
ReadingFeatureToggleRow *ReadingTextFeaturesSection::row(const QString &label) const
{
    for (const auto &[row, value] : _rows)
        if (row->label() == label)
            return row;
    return nullptr;
}

void ReadingTextFeaturesSection::refresh()
{
    for (const auto &[row, value] : std::as_const(_rows))
        row->setValue((_store.*value)());
}

} // namespace lectorio
