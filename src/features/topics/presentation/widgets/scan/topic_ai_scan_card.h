#pragma once

// "Scan with AI" on the new-topic screen: a primary-tinted card that opens
// the scan sheet.

#include <QWidget>

#include <functional>

namespace lectorio {

class TopicAiScanCard final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral(
        "Scan the Bible, letters (with historical attestation), and hymns to build this topic automatically.");

    explicit TopicAiScanCard(std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *face() const { return _face; }

private:
    QWidget *_face;
};

} // namespace lectorio
