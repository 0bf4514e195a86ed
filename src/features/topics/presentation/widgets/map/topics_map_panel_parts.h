#pragma once

// The pieces of the desktop topic map's side panel: the strip at its top,
// the section labels, the grounding bar with its key, the key verses, the
// letters-and-hymns line and the footer with "Back", "Next" and "Open topic".

#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace lectorio {

class KitText;

// The colour of the topic nodes, which also marks confession proof-texts.
[[nodiscard]] QColor topicsMapTopicColour();
// A "#RRGGBB" colour as an opaque colour; the topic colour when absent or not hexadecimal.
[[nodiscard]] QColor topicsMapSwatch(const std::optional<QString> &colour);

// "LECTORIO · TOPIC MAP" and "<N> TOPICS", a line below.
class TopicsMapPanelStrip final : public QWidget {
    Q_OBJECT
public:
    explicit TopicsMapPanelStrip(int topicCount, QWidget *parent = nullptr);
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _topicCount;
};

// A section's title in small muted capitals.
[[nodiscard]] KitText *topicsMapSectionLabel(const QString &text, QWidget *parent);

// The split of a topic's verses into confession proof-texts, cited and AI-tagged only.
struct TopicsMapGroundedCounts {
    int confession = 0;
    int cited = 0;
    int aiTagged = 0;

    // The loaded counts, else those the cloud carries.
    [[nodiscard]] static TopicsMapGroundedCounts of(const TopicCloudNode &node, const TopicMapPanelData *data);
};

class TopicsMapGrounded final : public QWidget {
    Q_OBJECT
public:
    TopicsMapGrounded(const TopicCloudNode &node, const TopicMapPanelData *data, QWidget *parent = nullptr);

    [[nodiscard]] const TopicsMapGroundedCounts &counts() const { return _counts; }
    // The key's entries as read: "10 cited by theologians".
    [[nodiscard]] QStringList keyTexts() const;
    // The bar's segments: one per kind with verses.
    [[nodiscard]] int segmentCount() const;

private:
    TopicsMapGroundedCounts _counts;
    QWidget *_bar;
};

// One key verse: its reference, its kind and its text; a tap opens it.
class TopicsMapKeyVerse final : public TapSurface {
    Q_OBJECT
public:
    TopicsMapKeyVerse(const TopicMapKeyVerse &verse, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QString shownText() const;

private:
    KitText *_text;
};

class TopicsMapKeyVerses final : public QWidget {
    Q_OBJECT
public:
    TopicsMapKeyVerses(const QList<TopicMapKeyVerse> &verses, std::function<void(const TopicVerseRef &)> onOpen,
                       QWidget *parent = nullptr);
    [[nodiscard]] const QList<TopicsMapKeyVerse *> &blocks() const { return _blocks; }

private:
    QList<TopicsMapKeyVerse *> _blocks;
};

// "Also tagged in <L> letters and <H> hymns.", the numbers bold.
[[nodiscard]] QLabel *topicsMapCorpusLineLabel(int letters, int hymns, QWidget *parent);

// A footer button: filled when primary, else a bordered surface; dimmed and inert when disabled.
class TopicsMapFootButton final : public TapSurface {
    Q_OBJECT
public:
    struct Look {
        QString icon;
        bool iconAfter = false;
        bool primary = false;
        bool alignStart = false;
    };
    TopicsMapFootButton(QString label, bool enabled, std::function<void()> onTap, Look look, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isOn() const { return _enabled; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _enabled;
    Look _look;
};

struct TopicsMapFooterInputs {
    bool canGoBack = false;
    std::optional<QString> nextName;
    std::function<void()> onBack;
    std::function<void()> onNext; // none: no next topic
    std::function<void()> onOpen; // none: nothing selected
};

class TopicsMapPanelFooter final : public QWidget {
    Q_OBJECT
public:
    explicit TopicsMapPanelFooter(TopicsMapFooterInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] TopicsMapFootButton *backButton() const { return _back; }
    [[nodiscard]] TopicsMapFootButton *nextButton() const { return _next; }
    [[nodiscard]] TopicsMapFootButton *openButton() const { return _open; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicsMapFootButton *_back;
    TopicsMapFootButton *_next;
    TopicsMapFootButton *_open;
};

} // namespace lectorio
