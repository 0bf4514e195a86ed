#pragma once

// The grouped list of Bible translations both translation choosers show:
// group headers, one row per translation (abbreviation, name, copyright
// line, "Has audio" and "Online" marks, the "2nd" chip and the check mark)
// and the footer to the copyright notices. It sizes itself to its content;
// the caller scrolls it and decides what a choice does.

#include "services/bible/translation_availability.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class BibleAudioAvailability;
class KitText;
class BibleAudioDownloadStore;
class BibleDownloadStore;
class TranslationAudioDownloadControl;
class TranslationTextDownloadControl;
struct BibleAudioCatalogEntry;
struct BibleTranslation;

// The line of a row whose text cannot be read here; the reason follows it.
inline const QString kNotAvailableHere = QStringLiteral("Not available here");

struct TranslationPickerListOptions {
    QString currentId;
    std::function<void(const QString &id)> onSelect;
    // Both given only while a caller offers parallel reading and it is on.
    std::optional<QString> secondId;
    std::function<void(const QString &id)> onSelectSecond;
    std::function<void()> onOpenCopyrights;
    bool wholeCanonOnly = false;
    // The "Has audio" marks and the audio catalogue; none without it.
    BibleAudioAvailability *audio = nullptr;
    // The download controls; none without their stores.
    BibleDownloadStore *textDownloads = nullptr;
    BibleAudioDownloadStore *audioDownloads = nullptr;
};

// "2nd": selected on the second translation's row (accent, no tap), else a
// muted button "Read <abbreviation> beneath each verse".
class TranslationSecondChip final : public TapSurface {
    Q_OBJECT
public:
    TranslationSecondChip(bool selected, const QString &abbreviation, std::function<void()> onTap,
                          QWidget *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A selected chip takes its taps, so they do not reach the row.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool _selected;
};

class TranslationGroupHeader final : public QWidget {
    Q_OBJECT
public:
    explicit TranslationGroupHeader(const QString &title, QWidget *parent = nullptr);
    [[nodiscard]] const QString &title() const { return _title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
};

class TranslationPickerRow final : public TapSurface {
    Q_OBJECT
public:
    TranslationPickerRow(const BibleTranslation &translation, const TranslationPickerListOptions &options,
                         QWidget *parent = nullptr);

    [[nodiscard]] const QString &translationId() const { return _id; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    [[nodiscard]] TranslationSecondChip *secondChip() const { return _chip; }
    [[nodiscard]] QWidget *checkMark() const { return _check; }
    [[nodiscard]] TranslationAudioDownloadControl *audioControl() const { return _audioControl; }
    [[nodiscard]] TranslationTextDownloadControl *textControl() const { return _textControl; }
    // A row that cannot be read shows why and takes no tap.
    [[nodiscard]] TranslationAvailability availability() const { return _availability; }
    // The texts shown, top to bottom.
    [[nodiscard]] QStringList shownTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _showAvailability(TranslationAvailability availability);

    QString _id;
    QString _label;
    bool _current;
    TranslationAvailability _availability = TranslationAvailability::onDevice;
    QWidget *_onlineTag = nullptr;
    KitText *_unavailableNote = nullptr;
    KitText *_unavailableReason = nullptr;
    TranslationSecondChip *_chip = nullptr;
    QWidget *_check = nullptr;
    TranslationAudioDownloadControl *_audioControl = nullptr;
    TranslationTextDownloadControl *_textControl = nullptr;
};

// The first catalogue row whose translation, or else whose id, is the id;
// none while the catalogue is unknown.
[[nodiscard]] std::optional<BibleAudioCatalogEntry> audioCatalogEntryFor(BibleAudioAvailability *audio,
                                                                         const QString &id);

class TranslationPickerList final : public QWidget {
    Q_OBJECT
public:
    explicit TranslationPickerList(TranslationPickerListOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QList<TranslationGroupHeader *> headers() const;
    [[nodiscard]] QList<TranslationPickerRow *> rows() const;
    [[nodiscard]] TranslationPickerRow *rowFor(const QString &id) const;
    [[nodiscard]] QWidget *footer() const { return _footer; }
    // Shown in place of the rows while the server's answers are out.
    [[nodiscard]] QWidget *checkingNote() const { return _checking; }

Q_SIGNALS:
    // The rows came in place of the checking line: whatever holds the list
    // sizes itself to them again.
    void rowsShown();

private:
    TranslationPickerListOptions _options;
    QWidget *_footer = nullptr;
    QWidget *_checking = nullptr;
};

} // namespace lectorio
