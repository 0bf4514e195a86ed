/*
 * Sends pictures through attachNoteImage to a loopback backend whose image check is faked, then
 * compares what was sent, what was stored and what the note block says. Small encoders build the
 * pictures, one of them a GIF written byte by byte. ModerationRig owns the temporary data folder,
 * the server and the client, and its handler copies each request into a shared Sent record. A rig
 * must be signed in before a picture can pass. Refusals arrive as exceptions, which refusalOf
 * turns into messages, and the last test turns stored paths back into files.
 */
#include "services/study/notes/note_image_attachments.h"
#include "services/study/notes/note_image_moderation.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;

namespace {

// The handler is registered under this name, so it must equal the name attachNoteImage calls;
// otherwise no fixture is answered and the recorded call count stays 0.
const QString kFunction = QStringLiteral("moderate-image");

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage gradient(int width, int height)
{
    // Red and green wrap at 256, so column 300 has red 44, while blue stays at 128. The smooth
    // result packs well, which keeps the JPEG made from it below the size jpegOfSize pads to.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    return image;
}

// Noise in every pixel, so that no format packs it small.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A xorshift generator with a fixed start value, so the picture is the same on each run. The
    // start must not be 0, because shifting and xoring 0 gives 0 for ever and the picture would be
    // plain black.
    quint32 state = 2463534242u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            image.setPixel(x, y, QRgb(state) | 0xFF000000u);
        }
    return image;
}

// Noise 1000 wide in that format at its best quality (lossless where the
// format has the choice): over 900 KiB. Empty when no plugin writes the format.
QByteArray largePicture(const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    // A format that cannot be written gives an empty array, which the test reports as a missing
    // plugin instead of failing later on a confusing comparison.
    if (!writer.write(noise(1000, 700)))
        return {};
    return bytes;
}

// A real JPEG padded after its end marker to exactly `size` bytes.
QByteArray jpegOfSize(qsizetype size)
{
    QByteArray bytes = encoded(gradient(1200, 900), "JPG");
    // The padding below is the wanted size minus the real one, so a picture that is already larger
    // would ask for a negative length. Decoders stop at the end marker, so the zeros change the
    // size and not the picture.
    if (bytes.size() > size)
        qFatal("the JPEG fixture is larger than wanted");
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

// GIF data of one frame of one colour index: 3-bit codes, a clear code before
// every two pixels so the code width never grows.
QByteArray gifFrame(int width, int height, int colour)
{
    // The length is given because the literal holds zero bytes and would otherwise end at the
    // first. After the 0x2C marker come the left and top offsets, both 0, then width and height
    // with the low byte first: 40 becomes 28 00.
    QByteArray frame("\x2C\0\0\0\0", 5);
    frame.append(char(width & 0xFF)).append(char(width >> 8)).append(char(height & 0xFF)).append(char(height >> 8));
    // No local colour table and no interlacing, then a minimum code size of 2. That size makes 4
    // the clear code, 5 the end code and 3 bits the starting width, which the loop below relies
    // on.
    frame.append('\0').append('\x02');
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Codes are packed from the lowest bit up and whole bytes are moved out as they fill. For
    // colour 1 the codes 4, 1, 1 give 4 + 8 + 64 = 76, so byte 0x4C is written and one bit waits
    // for the next code.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int pixel = 0; pixel < width * height; ++pixel) {
        // After a clear the first pixel adds no table entry and the second adds entry 6. Codes
        // grow to 4 bits once the table reaches 8 entries, so clearing every two pixels keeps them
        // at 3.
        if (pixel % 2 == 0)
            put(4);
        put(colour);
    }
    put(5);
    if (count > 0)
        data.append(char(bits & 0xFF));
    // A sub-block's length is one byte, so the data is cut at 255. For 40 by 30 pixels there are
    // 1801 codes, or 676 bytes, written as blocks of 255, 255 and 166; the zero length after them
    // ends the frame.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray chunk = data.mid(at, 255);
        frame.append(char(chunk.size())).append(chunk);
    }
    return frame.append('\0');
}

// A red frame then a blue one, padded with a comment to about 1 MB.
QByteArray twoFrameGif(qsizetype size)
{
    QByteArray gif("GIF89a");
    // A screen of 40 by 30, then 0x80 for a global colour table of two entries. The six bytes that
    // follow are those entries, red as index 0 and blue as index 1, which is what the two gifFrame
    // calls pick.
    gif.append('\x28').append('\0').append('\x1E').append('\0').append('\x80').append('\0').append('\0');
    gif.append("\xFF\0\0\0\0\xFF", 6);
    gif.append(gifFrame(40, 30, 0)).append(gifFrame(40, 30, 1));
    gif.append("\x21\xFE", 2);
    // Each turn adds a length byte and 255 characters, so the result may pass the wanted size by a
    // few hundred bytes but is never below it. The zero appended afterwards closes the comment and
    // 0x3B ends the file.
    while (gif.size() < size) {
        gif.append('\xFF');
        gif.append(QByteArray(255, 'c'));
    }
    gif.append('\0').append('\x3B');
    return gif;
}

// What the check received last. A new request overwrites the fields, except that calls adds up
// over the life of the rig.
struct Sent {
    QString mediaType;
    QByteArray bytes;
    int calls = 0;
    Json keys;
};

// The local backend with a signed-up user and the program's data folder in
// a temporary place; the function answers `answer` and records what came.
class ModerationRig {
public:
    ModerationRig() : _previousData(qgetenv("LECTORIO_DATA_DIR"))
    {
        // Set before the server and client are built, so that nothing resolves the data folder to
        // the real one first.
        qputenv("LECTORIO_DATA_DIR", _data.path().toUtf8());
        local::registerDefaultSchema(_server);
        if (!_server.start(0))
            qFatal("the local backend could not listen on loopback");
        const BackendConfig config{_server.url(), _server.options().publishableKey, std::chrono::milliseconds(10000)};
        _client = std::make_unique<BackendClient>(SupabaseEdgeHttp::client(), config, std::make_shared<MemorySessionVault>());
        _client->auth().setAutoRefresh(false);
        answer(Json{{"allowed", true}});
    }
    ~ModerationRig() { qputenv("LECTORIO_DATA_DIR", _previousData); }

    void signIn() { test::runToEnd(_client->auth().signUp(QStringLiteral("pictures@example.org"), QStringLiteral("secret-pass"))); }

    void answer(const Json &fixture)
    {
        // The handler holds its own share of the record, so it depends on no pointer to the rig.
        // Calling answer again replaces the handler but goes on filling the same record.
        auto sent = _sent;
        _server.setFunctionHandler(kFunction, [sent, fixture](const Json &body) {
            ++sent->calls;
            sent->keys = Json::array();
            for (auto it = body.begin(); it != body.end(); ++it)
                sent->keys.push_back(it.key());
            sent->mediaType = QString::fromStdString(body.value("media_type", ""));
            sent->bytes = QByteArray::fromBase64(QByteArray::fromStdString(body.value("image", "")));
            // A fixture without a status is taken as the body of a 200 answer: {"allowed": true}
            // goes out as status 200 with that body. One with a status is passed on as it stands,
            // which is how error codes are set up.
            return fixture.contains("status") ? fixture : Json{{"status", 200}, {"body", fixture}};
        });
    }

    // The server without the function: it answers its calls 404.
    void offerNoCheck() { _server.setFunctionHandler(kFunction, {}); }
    // The server gone: its calls are not answered.
    void stopServer() { _server.stop(); }

    [[nodiscard]] BackendClient &client() { return *_client; }
    [[nodiscard]] const Sent &sent() const { return *_sent; }
    [[nodiscard]] QStringList storedFiles() const { return QDir(noteImagesDir()).entryList(QDir::Files); }

private:
    // Members are destroyed from the last to the first, so the client goes before the server it
    // talks to, and the temporary folder is removed last.
    QTemporaryDir _data;
    QByteArray _previousData;
    local::LocalBackend _server;
    std::unique_ptr<BackendClient> _client;
    std::shared_ptr<Sent> _sent = std::make_shared<Sent>();
};

// No value means the attachment went through. Other exceptions are not caught here, so an
// unexpected failure cannot pass for a refusal.
std::optional<QString> refusalOf(QCoro::Task<NoteBlock> task)
{
    try {
        test::runToEnd(std::move(task));
    } catch (const NoteImageBlockedException &refused) {
        return refused.message;
    }
    return std::nullopt;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class NoteImageAttachmentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What is sent is what is stored: the picked bytes under their own kind,
    // or the first frame as a PNG at most 768 wide.
    void checksAndStoresWhatWasSent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<int>("pngWidth"); // 0: sent unchanged
        QTest::addColumn<QString>("extension");
        QTest::newRow("jpeg at the limit") << jpegOfSize(921'600) << "church.jpg" << "image/jpeg" << 0 << "jpg";
        // The limit of 900 * 1024 bytes is inclusive: the row above is sent untouched, while one
        // byte more has the 1200-wide picture redrawn as a PNG 768 wide.
        QTest::newRow("jpeg one byte over") << jpegOfSize(921'601) << "church.jpg" << "image/png" << 768 << "png";
        QTest::newRow("upper-case JPG") << jpegOfSize(921'600) << "CHURCH.JPG" << "image/jpeg" << 0 << "jpg";
        // A small BMP is still converted, since it is not sent under its own kind, but 300 is
        // below 768 and so the width stays. The next row shows that the kind follows the bytes and
        // not the name's ending.
        QTest::newRow("small bmp, not enlarged") << encoded(gradient(300, 200), "BMP") << "scan.bmp" << "image/png" << 300 << "png";
        QTest::newRow("png named as jpeg") << encoded(gradient(50, 40), "PNG") << "a.jpeg" << "image/png" << 50 << "png";
        QTest::newRow("two-frame gif of 1 MB") << twoFrameGif(1'000'000) << "wave.gif" << "image/png" << 40 << "png";
        // Each kind the check takes, over 900 KiB: made smaller as a PNG 768 wide.
        QTest::newRow("large jpeg") << largePicture("JPEG") << "noise.jpeg" << "image/png" << 768 << "png";
        QTest::newRow("large png") << largePicture("PNG") << "noise.png" << "image/png" << 768 << "png";
        QTest::newRow("large webp") << largePicture("WEBP") << "noise.webp" << "image/png" << 768 << "png";
    }

    void checksAndStoresWhatWasSent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, mediaType);
        QFETCH(int, pngWidth);
        QFETCH(QString, extension);
        QVERIFY2(!bytes.isEmpty(), "no image plugin writes this fixture's format");
        // Noise that packed below the limit would be sent unchanged, and the row would then no
        // longer exercise the shrinking it is there for.
        if (name.startsWith(QLatin1String("noise.")))
            QVERIFY2(bytes.size() > kNoteImageSendLimit, qPrintable(QString::number(bytes.size())));
        ModerationRig rig;
        rig.signIn();
        const NoteBlock block = test::runToEnd(attachNoteImage(rig.client(), bytes, name));
        QCOMPARE(rig.sent().calls, 1);
        QCOMPARE(rig.sent().keys, Json::array({"image", "media_type"}));
        QCOMPARE(rig.sent().mediaType, mediaType);
        if (pngWidth == 0) {
            QCOMPARE(rig.sent().bytes, bytes);
        } else {
            // Decoding is tied to PNG, so data of another kind gives a null image of width 0 and
            // fails the comparison below.
            const QImage sent = QImage::fromData(rig.sent().bytes, "PNG");
            QCOMPARE(sent.width(), pngWidth);
        }
        QCOMPARE(block.source, NoteEmbedSource::image);
        QCOMPARE(block.label, name);
        QVERIFY(block.snapshot.isEmpty());
        const QString path = json::toQString(block.ref.at("path"));
        QCOMPARE(block.ref.size(), 1u);
        QVERIFY(QDir::isAbsolutePath(path));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(noteImagesDir()).absoluteFilePath());
        // The anchors bind the whole name: 16 digits and the extension of what was stored, not of
        // what was picked. A dollar sign in place of the last anchor would also accept a trailing
        // newline.
        QVERIFY2(QRegularExpression(QStringLiteral("\\Anote-img-[0-9]{16}\\.") + extension + QStringLiteral("\\z"))
                     .match(QFileInfo(path).fileName())
                     .hasMatch(),
                 qPrintable(path));
        QCOMPARE(fileBytes(path), rig.sent().bytes);
        QCOMPARE(noteImageFile(block.ref), std::optional<QString>(path));
    }

    void firstFrameOfAGifIsKept()
    {
        ModerationRig rig;
        rig.signIn();
        const NoteBlock block = test::runToEnd(attachNoteImage(rig.client(), twoFrameGif(1'000'000), "wave.gif"));
        const QImage stored = QImage::fromData(fileBytes(json::toQString(block.ref.at("path"))), "PNG");
        QCOMPARE(stored.size(), QSize(40, 30));
        // PNG loses nothing, so the colour must match exactly; blue here would mean that the
        // second frame was kept.
        QCOMPARE(QColor(stored.pixel(20, 15)), QColor(Qt::red));
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("message");
        const QByteArray jpeg = encoded(gradient(64, 48), "JPG");
        QTest::newRow("signed out") << false << jpeg << "photo.jpg" << Json{{"allowed", true}}
                                    << "Sign in to attach images \u2014 they are checked before being added.";
        QTest::newRow("text named png") << true << QByteArray("just some notes\n") << "notes.png" << Json{{"allowed", true}}
                                        << "This file couldn't be read as an image.";
        const QString unclear = "The server's image check gave no answer that could be read, so the picture can't be added.";
        const QString refused = "The server refused to check this image, so it can't be added. Try again later.";
        // The text "true" is not the boolean true, so it counts as an unreadable answer and not as
        // permission.
        QTest::newRow("allowed as text") << true << jpeg << "photo.jpg" << Json{{"allowed", "true"}} << unclear;
        QTest::newRow("answer not an object") << true << jpeg << "photo.jpg" << Json{{"status", 200}, {"body", Json::array({true})}}
                                              << unclear;
        QTest::newRow("server error") << true << jpeg << "photo.jpg" << Json{{"status", 500}, {"body", {{"error", "model down"}}}}
                                      << refused;
        QTest::newRow("forbidden") << true << jpeg << "photo.jpg" << Json{{"status", 403}, {"body", {{"error", "no"}}}}
                                   << refused;
        // The category is matched whatever its case. Other categories, or none at all, lead to the
        // general message of the two rows below.
        QTest::newRow("unrelated in capitals") << true << jpeg << "photo.jpg" << Json{{"allowed", false}, {"category", "UNRELATED"}}
                                               << "Images must relate to Christian faith or Bible study.";
        QTest::newRow("refused without category")
            << true << jpeg << "photo.jpg" << Json{{"allowed", false}}
            << "This image can't be attached \u2014 it appears to contain inappropriate content.";
        QTest::newRow("refused as violent") << true << jpeg << "photo.jpg" << Json{{"allowed", false}, {"category", "violence"}}
                                            << "This image can't be attached \u2014 it appears to contain inappropriate content.";
    }

    void refusalsWriteNothing()
    {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(Json, answer);
        QFETCH(QString, message);
        ModerationRig rig;
        if (signedIn)
            rig.signIn();
        rig.answer(answer);
        QCOMPARE(refusalOf(attachNoteImage(rig.client(), bytes, name)), std::optional<QString>(message));
        // Not even the folder may exist: each rig starts with an empty data folder, so its
        // presence would show that something was written before the refusal.
        QVERIFY(!QFileInfo::exists(noteImagesDir()));
        // Without a sign-in, or with bytes that do not decode, the refusal comes before any
        // request. The prefix picks out just the row with text named as a PNG, as the other
        // messages start differently.
        if (!signedIn || message.startsWith(QLatin1String("This file")))
            QCOMPARE(rig.sent().calls, 0);
    }

    // Each reason a check cannot be had is told as itself, never as a connection fault.
    void eachReasonTheCheckIsNotHad_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        QTest::newRow("not offered") << "without the function"
                                     << "This server doesn't check images, so pictures can't be added to notes here.";
        QTest::newRow("not reached") << "gone"
                                     << "Couldn't verify this image \u2014 check your connection and try again.";
        QTest::newRow("refused") << "refusing"
                                 << "The server refused to check this image, so it can't be added. Try again later.";
    }

    void eachReasonTheCheckIsNotHad()
    {
        QFETCH(QString, server);
        QFETCH(QString, message);
        ModerationRig rig;
        // Signing up needs a working server, so it comes before the server is stopped or its
        // function taken away.
        rig.signIn();
        if (server == "without the function")
            rig.offerNoCheck();
        else if (server == "gone")
            rig.stopServer();
        else
            rig.answer(Json{{"status", 502}, {"body", {{"error", "bad gateway"}}}});
        QCOMPARE(refusalOf(attachNoteImage(rig.client(), encoded(gradient(64, 48), "PNG"), "cross.png")),
                 std::optional<QString>(message));
        QVERIFY(!QFileInfo::exists(noteImagesDir()));
    }

    void withoutAServerThePickerSaysSo()
    {
        const QByteArray previous = qgetenv("SUPABASE_URL");
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        const QString withoutServer = noteImageSignInMessage();
        qputenv("SUPABASE_URL", "http://127.0.0.1:1");
        const QString withServer = noteImageSignInMessage();
        // The variable is put back before the comparisons, because a failing QCOMPARE leaves the
        // function at once and later tests would inherit the changed value. A null value means it
        // was not set, which differs from set but empty.
        if (previous.isNull())
            qunsetenv("SUPABASE_URL");
        else
            qputenv("SUPABASE_URL", previous);
        QCOMPARE(withoutServer, QString("This copy of Lectorio has no account server set up, so pictures can't be checked "
                                        "or added to notes."));
        QCOMPARE(withServer, QString("Sign in to attach images \u2014 they are checked before being added."));
    }

    void takenNamesAreBumped()
    {
        ModerationRig rig;
        rig.signIn();
        const QByteArray jpeg = encoded(gradient(64, 48), "JPG");
        QSet<QString> paths;
        for (int round = 0; round < 5; ++round)
            paths.insert(json::toQString(test::runToEnd(attachNoteImage(rig.client(), jpeg, "same.jpg")).ref.at("path")));
        // The set would merge equal paths, so five entries prove five names, and the folder count
        // proves that no file replaced another.
        QCOMPARE(paths.size(), 5);
        QCOMPARE(rig.storedFiles().size(), 5);
    }

    // Paths in notes come from other devices, packs and assistant text: only
    // our own file names inside our folder are ever opened.
    void imagePathsOpenOnlyOwnCopies()
    {
        ModerationRig rig;
        rig.signIn();
        const QString own = json::toQString(
            test::runToEnd(attachNoteImage(rig.client(), encoded(gradient(64, 48), "JPG"), "x.jpg")).ref.at("path"));
        const QString name = QFileInfo(own).fileName();
        // Both files outside the folder really exist, one of them under a name of our own pattern,
        // so their rejection below cannot be put down to a missing file.
        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath(QStringLiteral("photo.png"));
        QVERIFY(QFile(other).open(QIODevice::WriteOnly));
        const QString absentOwnName = elsewhere.filePath(QStringLiteral("note-img-1.png"));
        QVERIFY(QFile(absentOwnName).open(QIODevice::WriteOnly));

        const auto fileFor = [](const Json &path) { return noteImageFile(Json{{"path", path}}); };
        QCOMPARE(fileFor(own.toStdString()), std::optional<QString>(own));
        // Only the last part of a path counts, after either kind of slash on any platform, and it
        // is looked up in the local folder. A note written on another device thus finds the copy
        // here if the same file name is present.
        QCOMPARE(fileFor(("C:\\Users\\someone\\AppData\\Roaming\\Lectorio\\note_images\\" + name).toStdString()),
                 std::optional<QString>(own));
        QCOMPARE(fileFor(("/home/someone/.local/share/Lectorio/note_images/" + name).toStdString()),
                 std::optional<QString>(own));
        for (const QString &path : {other, absentOwnName, QStringLiteral("../x.png"), QStringLiteral("\\\\host\\share\\x.png"),
                                    QStringLiteral("https://a/b.png"), QStringLiteral("note-img-12.exe"),
                                    QStringLiteral("note-img-12.png/.."), QStringLiteral("")})
            QVERIFY2(!fileFor(path.toStdString()), qPrintable(path));
        // A path that is not text, or no path at all, gives no file instead of an exception.
        QVERIFY(!fileFor(Json(42)));
        QVERIFY(!noteImageFile(Json::object()));
    }
};

LECTORIO_TEST(NoteImageAttachmentsTest)
#include "note_image_attachments_test.moc"
