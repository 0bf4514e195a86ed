#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Which reading mode the four preset switches follow; stored by name.
enum class ReadingModePreset { defaults, reader, study, custom };
// When the reader's menu bar hides; stored by name.
enum class HideMenuBarMode { never, onScroll, always };

[[nodiscard]] QString readingModePresetName(ReadingModePreset preset);
[[nodiscard]] std::optional<ReadingModePreset> readingModePresetNamed(const QString &name);
[[nodiscard]] QString hideMenuBarModeName(HideMenuBarMode mode);
[[nodiscard]] std::optional<HideMenuBarMode> hideMenuBarModeNamed(const QString &name);

// How Bible text and other long texts are shown, under device-wide "reading_"
// keys. Setters compare, assign, write, then notify; a failed write fails the
// setter after the field changed and without notifying. The palette itself
// lives with the theme (it is made of colours, which the core does not link):
// BibleThemePalette::byId(themeId()).
class ReadingPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit ReadingPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Reads every key (a missing one keeps the value held now), runs the two
    // one-time migrations, then notifies once. May run again.
    QCoro::Task<> initialize();

    [[nodiscard]] const QString &themeId() const { return _themeId; }
    // The reading text sizes the slider and the zoom keys reach.
    static constexpr int kMinFontSize = 12;
    static constexpr int kMaxFontSize = 36;
    [[nodiscard]] double fontSize() const { return _fontSize; }
    [[nodiscard]] const QString &fontFamily() const { return _fontFamily; }
    [[nodiscard]] int fontWeight() const { return _fontWeight; }
    [[nodiscard]] bool justifyText() const { return _justifyText; }
    [[nodiscard]] bool passageHeadings() const { return _passageHeadings; }
    [[nodiscard]] bool chronologyRail() const { return _chronologyRail; }
    [[nodiscard]] ReadingModePreset preset() const { return _preset; }
    [[nodiscard]] bool verseByVerse() const { return _verseByVerse; }
    [[nodiscard]] bool footnotes() const { return _footnotes; }
    [[nodiscard]] bool pilcrows() const { return _pilcrows; }
    [[nodiscard]] bool redLetters() const { return _redLetters; }
    [[nodiscard]] bool verseNumbers() const { return _verseNumbers; }
    [[nodiscard]] bool keepScreenOn() const { return _keepScreenOn; }
    [[nodiscard]] HideMenuBarMode hideMenuBar() const { return _hideMenuBar; }
    [[nodiscard]] bool showLetterLinks() const { return _showLetterLinks; }
    [[nodiscard]] bool continuousScroll() const { return _continuousScroll; }
    [[nodiscard]] bool chapterDropCap() const { return _chapterDropCap; }
    [[nodiscard]] bool plateMarks() const { return _plateMarks; }
    [[nodiscard]] bool poetryLines() const { return _poetryLines; }

    QCoro::Task<> setThemeId(QString id);
    QCoro::Task<> setFontFamily(QString family);
    // Any difference counts; the caller bounds the size.
    QCoro::Task<> setFontSize(double size);
    QCoro::Task<> setFontWeight(int weight);

    QCoro::Task<> setJustifyText(bool value);
    QCoro::Task<> setPassageHeadings(bool value);
    QCoro::Task<> setChronologyRail(bool value);
    QCoro::Task<> setPlateMarks(bool value);
    QCoro::Task<> setShowLetterLinks(bool value);
    QCoro::Task<> setKeepScreenOn(bool value);
    QCoro::Task<> setChapterDropCap(bool value);
    QCoro::Task<> setPoetryLines(bool value);

    // These three turn the preset to custom.
    QCoro::Task<> setVerseByVerse(bool value);
    QCoro::Task<> setRedLetters(bool value);
    QCoro::Task<> setVerseNumbers(bool value);

    QCoro::Task<> setHideMenuBar(HideMenuBarMode mode);
    // A fixed preset also sets verse by verse, footnotes, red letters and
    // verse numbers; custom keeps them.
    QCoro::Task<> setPreset(ReadingModePreset preset);

Q_SIGNALS:
    void changed();

private:
    using BoolField = bool ReadingPreferencesStore::*;

    void _setBool(const QString &key, bool value, BoolField field);
    void _setCustomToggle(const QString &key, bool value, BoolField field);
    void _applyPreset(ReadingModePreset preset);

    bool _loaded = false;
    QString _themeId = QStringLiteral("peach");
    double _fontSize = 17.0;
    QString _fontFamily = QStringLiteral("Cardo");
    int _fontWeight = 400;
    bool _justifyText = false;
    bool _passageHeadings = false;
    bool _chronologyRail = false;
    ReadingModePreset _preset = ReadingModePreset::defaults;
    bool _verseByVerse = false;
    bool _footnotes = true;
    bool _pilcrows = false;
    bool _redLetters = false;
    bool _verseNumbers = true;
    bool _keepScreenOn = false;
    HideMenuBarMode _hideMenuBar = HideMenuBarMode::never;
    bool _showLetterLinks = false;
    bool _continuousScroll = true;
    bool _chapterDropCap = true;
    bool _plateMarks = true;
    bool _poetryLines = true;
};

} // namespace lectorio
