#pragma once

// Writing a file of the program's own folders whatever stands at its name: the
// bytes go to a file made afresh beside it, which then takes the name in one
// step. A link at the name (or at the temporary's) is replaced or removed,
// never written through, and a failure leaves what was there.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace lectorio {

// Opens the file for writing as one made by this open: whatever stood at its
// name (a leftover, a link) is removed first, and the open fails rather than
// follow anything put there since.
[[nodiscard]] bool openAsNewFile(QFile &file);

class FileReplacement final {
public:
    // The temporary is `target.<8 random hex>.part`, or `partPath` when given.
    explicit FileReplacement(QString target, QString partPath = {});
    // Removes the temporary unless it took the target's name.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    [[nodiscard]] bool isOpen() const { return _file.isOpen(); }
    [[nodiscard]] bool write(const QByteArray &bytes);
    // Flushes and closes the temporary, whole, so that it can be checked before it takes the name.
    [[nodiscard]] bool finish();
    // Finishes the temporary, then moves it over the target.
    [[nodiscard]] bool commit();
    [[nodiscard]] QString errorString() const { return _error.isEmpty() ? _file.errorString() : _error; }
    [[nodiscard]] QString partPath() const { return _file.fileName(); }

private:
    QString _target;
    QFile _file;
    QString _error;
    bool _finished = false;
    bool _committed = false;
};

// The whole of `bytes` at path through a FileReplacement; false, and why in
// `error` when given, when it could not be written.
[[nodiscard]] bool replaceFileContents(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace lectorio
