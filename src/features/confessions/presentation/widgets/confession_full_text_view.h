#pragma once

// A confession document as continuous text: one block per section with its
// heading and compact Copy and Save actions, chapters announced where they
// begin, and a gold drop initial at the start of a creed. Stateless.

#include "models/confessions/confession_document.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class DropCapParagraph;

struct KitTextStyle;

// The fixed gold of a creed's initial; it does not follow the theme.
inline constexpr QRgb kConfessionInitialGold = 0xFFE7B84B;
inline constexpr double kConfessionInitialScale = 3.4;

struct ConfessionFullTextInputs {
    ConfessionDocument document;
    QList<ConfessionSection> sections;
    bool modern = false;
    std::optional<QString> narratedSectionId;
    double fontSize = 17;
    std::function<void(const ConfessionSection &)> onHeading;
    std::function<void(const ConfessionSection &)> onCopy;
    std::function<void(const ConfessionSection &)> onSave;
    std::function<bool(const ConfessionSection &)> isBookmarked;
};

// A selectable text whose first character is a large gold initial, dropped
// beside its first lines.
[[nodiscard]] DropCapParagraph *confessionFullTextFirstBlock(const QString &text, const KitTextStyle &style);

class ConfessionFullTextView final : public QWidget {
    Q_OBJECT
public:
    explicit ConfessionFullTextView(ConfessionFullTextInputs inputs, QWidget *parent = nullptr);

    // The block of each shown section, by id (the reader scrolls to them).
    [[nodiscard]] const QHash<QString, QWidget *> &blocks() const { return _blocks; }
    [[nodiscard]] QStringList shownSectionIds() const { return _order; }
    // The heading texts of a block, top to bottom (empty without a heading).
    [[nodiscard]] QStringList headingTexts(const QString &sectionId) const;
    [[nodiscard]] QString bodyText(const QString &sectionId) const;
    [[nodiscard]] DropCapParagraph *firstBlock() const { return _first; }
    // As a tap on the block's heading would.
    void tapHeading(const QString &sectionId);

private:
    ConfessionFullTextInputs _inputs;
    QHash<QString, QWidget *> _blocks;
    QStringList _order;
    DropCapParagraph *_first = nullptr;
};

// A block heading: the upper-cased label in the narration pill, then the title.
[[nodiscard]] QWidget *confessionFullTextHeading(const QString &label, const QString &title, double fontSize,
                                                 bool isAudioActive = false);
// The chapter's heading (when given) above the section's own label.
[[nodiscard]] QWidget *confessionFullTextSectionHeading(const QString &sectionLabel,
                                                        const std::optional<QString> &chapterLabel,
                                                        const std::optional<QString> &chapterTitle, bool narrated,
                                                        double fontSize);

} // namespace lectorio
