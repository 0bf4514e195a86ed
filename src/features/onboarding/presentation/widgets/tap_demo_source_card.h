#pragma once

// The sample source cards of the Bible tour's verse tabs: a card with an
// avatar (a portrait, or the tab's icon in a circle), a title, a source line
// and either a text or a small live view; and the bodies of the analysis
// and topics tabs.

#include <QImage>
#include <QWidget>

#include <optional>

namespace lectorio {

class KitText;

struct DemoSourceRecord {
    QString title;
    std::optional<QString> source;
    QString text;
    std::optional<QString> portraitUrl;
};

// A 40 px circle with the icon on a primary tint, or the portrait once it arrives.
class _Avatar final : public QWidget {
    Q_OBJECT
public:
    _Avatar(QString icon, const std::optional<QString> &portraitUrl, QWidget *parent = nullptr);

    [[nodiscard]] bool showsPortrait() const { return !_portrait.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QImage _portrait;
};

class TapDemoSourceCard final : public QWidget {
    Q_OBJECT
public:
    // The embedded view, when given, stands in place of the record's text.
    TapDemoSourceCard(const QString &icon, const DemoSourceRecord &record, QWidget *embedded = nullptr,
                      QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] KitText *sourceLine() const { return _source; }
    [[nodiscard]] QWidget *embedded() const { return _embedded; }
    [[nodiscard]] _Avatar *avatar() const { return _avatar; }

private:
    QString _title;
    KitText *_source = nullptr;
    QWidget *_embedded;
    _Avatar *_avatar;
};

// The analysis tab: the dominant reading and one bar per sense.
class TapDemoWeightsBody final : public QWidget {
    Q_OBJECT
public:
    explicit TapDemoWeightsBody(QWidget *parent = nullptr);
};

// The topics tab: the verse's topic chips, black under a theme gradient.
class TapDemoTopicsBody final : public QWidget {
    Q_OBJECT
public:
    explicit TapDemoTopicsBody(QWidget *parent = nullptr);
};

} // namespace lectorio
