/*
 * Loads real module files through Loader and checks what listeners hear, what gets attached and
 * what remains after unloading. Reports arrive while a test advances the virtual clock, so a
 * typical test calls load, then runUntilDone, then looks at the Reports it attached. Modules show
 * what they did through traced lines, which the fixture's sink gathers in lines_, and through
 * names that carry counter values. Open memory files and ModuleCode counts tell whether a module's
 * code is still held. The install folder comes from TQ_INSTALL_DIR, and the fixture gives each
 * test a storage folder of its own.
 */
#include "platform/module/Loader.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "platform/app/Console.h"
#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/io/ZipArchive.h"
#include "platform/module/IOErrorEvent.h"
#include "platform/module/ModuleCode.h"
#include "platform/module/ProgressEvent.h"
#include "platform/net/WebRequest.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/time/Clock.h"
#include "tests/fixtures/TempDir.h"

namespace fs = std::filesystem;
using tq::IOErrorEvent;
using tq::Loader;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& p, std::string_view bytes) {
    // Opening this way empties an existing file, so one path can be reused from case to case.
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A ZIP archive of the given entries, made with libzip's writer; WAV entries stored when asked.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries, bool storeWav = false) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its reference to the buffer. This extra one keeps the buffer
    // alive so that the finished bytes can be read, and zip_source_free below releases it.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : entries) {
        // libzip does not copy the data, so the entries must live until zip_close has written
        // them.
        zip_source_t* s = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_int64_t at = zip_file_add(archive, name.c_str(), s, ZIP_FL_OVERWRITE);
        // Names with another ending keep libzip's default compression whatever storeWav says.
        if (storeWav && name.ends_with(".wav")) zip_set_file_compression(archive, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    zip_source_open(buffer);
    // The size is found by seeking to the end, and the position must go back to the start before
    // reading.
    zip_source_seek(buffer, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

// What one loader reported, in order.
struct Reports {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    int complete = 0;
    std::vector<std::pair<int, std::string>> errors;

    // The listeners keep a bare pointer to this object, so it must not move or go away while its
    // loader can still report.
    void watch(Loader& loader) {
        loader.addEventListener(tq::ProgressEvent::PROGRESS, [this](tq::Event& e) {
            auto* p = e.as<tq::ProgressEvent>();
            progress.emplace_back(p->bytesLoaded(), p->bytesTotal());
        });
        loader.addEventListener(tq::Event::COMPLETE, [this](tq::Event&) { ++complete; });
        loader.addEventListener(IOErrorEvent::IO_ERROR, [this](tq::Event& e) {
            auto* io = e.as<IOErrorEvent>();
            errors.emplace_back(io->errorID(), io->text());
        });
    }
    // A load ends in either completion or an error, so waiting for one of them is enough.
    bool done() const { return complete > 0 || !errors.empty(); }
    std::string errorTexts() const {
        std::string all;
        for (const auto& e : errors) all += e.second + "\n";
        return all;
    }
};

// SetUp replaces process-wide services: the clock, the sound device, the folders and the trace
// sink. TearDown puts the sink and the folders back while the members still exist, so a line
// traced during the destruction of stage_ no longer reaches lines_.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        tq::Clock::use(std::make_unique<tq::VirtualClock>());
        tq::Mixer::get().useNullDevice();
        const char* install = std::getenv("TQ_INSTALL_DIR");
        ASSERT_NE(install, nullptr) << "the tests run with TQ_INSTALL_DIR set";
        tq::Folders::setInstall(install);
        tq::Folders::setStorage(storage_);
        previousSink_ = tq::setTraceSink([this](std::string_view line) { lines_.emplace_back(line); });
        stage_ = tq::Stage::create(800, 600);
    }

    void TearDown() override {
        tq::setTraceSink(previousSink_);
        tq::Folders::reset();
    }

    // The cast holds because SetUp installs a VirtualClock before a test body runs.
    tq::VirtualClock& clock() { return static_cast<tq::VirtualClock&>(tq::Clock::get()); }

    // Runs the event loop until the loader has reported its end (at most ten seconds).
    void runUntilDone(const Reports& reports) {
        // The first round advances by 0, the others by 10 ms, so time moves at most 999 * 10 =
        // 9990 ms. The loop also ends without a report, which is why callers check the outcome
        // afterwards.
        for (int i = 0; i < 1000 && !reports.done(); ++i) clock().advance(i == 0 ? 0 : 10);
    }

    std::shared_ptr<Loader> loadAndWait(const std::string& address, tq::LaunchParameters params = {}) {
        auto loader = std::make_shared<Loader>();
        auto reports = std::make_shared<Reports>();
        reports->watch(*loader);
        loader->load(address, std::move(params));
        runUntilDone(*reports);
        // ASSERT would need a function returning void, so a failed load is recorded here and the
        // loader is returned all the same. Callers check its content before using it.
        EXPECT_EQ(reports->complete, 1) << address << ": " << reports->errorTexts();
        return loader;
    }

    int linesStartingWith(std::string_view prefix) const {
        int n = 0;
        for (const auto& l : lines_)
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // The memory files holding the code of loads still open.
    static int codeFiles() {
        // Each open descriptor is a link in this folder, and a memory file's link begins with
        // /memfd: and its name. A link that cannot be read gives an empty path and counts as no
        // match.
        int n = 0;
        for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            n += fs::read_symlink(e.path(), ec).string().rfind("/memfd:tallyquest-code", 0) == 0;
        }
        return n;
    }

    static std::string installed(const std::string& relative) {
        return readAll(fs::path(std::getenv("TQ_INSTALL_DIR")) / relative);
    }

    TempDir storageDir_;  // this test's own, removed with it
    // Must stay declared after storageDir_, whose path it copies on construction.
    fs::path storage_ = storageDir_.path();
    std::vector<std::string> lines_;
    tq::TraceSink previousSink_;
    std::shared_ptr<tq::Stage> stage_;
};

TEST_F(LoaderTest, LoadFromPathCompletesFromTheEventLoopWithTheRootAttached) {
    auto loader = std::make_shared<Loader>();
    Reports reports;
    reports.watch(*loader);
    stage_->addChild(loader);
    loader->load("resource/test/counter.mod", {{"who", "홍길동"}, {"no", "7"}});

    // load itself reports and attaches nothing; that waits for the event loop to run.
    EXPECT_TRUE(reports.progress.empty());
    EXPECT_EQ(reports.complete, 0);
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_EQ(loader->content(), nullptr);

    runUntilDone(reports);
    ASSERT_EQ(reports.complete, 1) << reports.errorTexts();
    EXPECT_TRUE(reports.errors.empty());
    // The byte counts are those of the module file itself, not of its unpacked entries.
    const std::uint64_t size = fs::file_size(fs::path(std::getenv("TQ_INSTALL_DIR")) / "resource/test/counter.mod");
    ASSERT_FALSE(reports.progress.empty());
    for (size_t i = 1; i < reports.progress.size(); ++i)
        EXPECT_GT(reports.progress[i].first, reports.progress[i - 1].first);
    // Progress has to grow strictly and end with loaded equal to total.
    EXPECT_EQ(reports.progress.back(), std::make_pair(size, size));

    ASSERT_NE(loader->content(), nullptr);
    EXPECT_EQ(loader->getChildAt(0), loader->content());
    EXPECT_EQ(loader->content()->name(), "1 1 1 1 1 1 1");
    auto context = loader->contentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->url(), "app:/resource/test/counter.mod");
    EXPECT_EQ(loader->url(), "app:/resource/test/counter.mod");
    EXPECT_EQ(context->width(), 640);
    EXPECT_EQ(context->height(), 480);
    EXPECT_EQ(context->parameter("who"), "홍길동");
    EXPECT_EQ(tq::ModuleContext::find(context->id()), context);
    // The module prints its parameters sorted by name, no before who, although who was passed
    // first.
    EXPECT_EQ(linesStartingWith("counter: url app:/resource/test/counter.mod params no=7 who=홍길동"), 1);
}

TEST_F(LoaderTest, KoreanFileNameInPrivateStorageLoadsUnderItsEncodedAddress) {
    fs::create_directories(storage_ / "obb");
    writeAll(storage_ / "obb" / "한글 강의.mod", installed("resource/test/counter.mod"));
    auto loader = loadAndWait((storage_ / "obb" / "한글 강의.mod").string());
    ASSERT_NE(loader->contentContext(), nullptr);
    // The storage part is expected unencoded, which holds as long as the temporary folder's path
    // has no character that needs an escape. The space becomes %20 and each Korean syllable three
    // escaped bytes.
    EXPECT_EQ(loader->contentContext()->url(),
              "file://" + storage_.string() + "/obb/%ED%95%9C%EA%B8%80%20%EA%B0%95%EC%9D%98.mod");
}

TEST_F(LoaderTest, LoadFromBytesTakesTheCallersAddress) {
    auto loader = std::make_shared<Loader>();
    Reports reports;
    reports.watch(*loader);
    std::string bytes = installed("resource/test/counter.mod");
    // Taken now because the next call moves the bytes away.
    const std::uint64_t size = bytes.size();
    loader->loadBytes(std::move(bytes), {{"k", "v"}});
    EXPECT_TRUE(reports.progress.empty());
    runUntilDone(reports);
    ASSERT_EQ(reports.complete, 1) << reports.errorTexts();
    // Bytes already in memory are reported once, as loaded in full.
    EXPECT_EQ(reports.progress, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{size, size}}));
    EXPECT_EQ(loader->content()->name(), "1 1 1 1 1 1 1");
    EXPECT_EQ(loader->contentContext()->url(), "app:/");
    EXPECT_EQ(linesStartingWith("counter: url app:/ params k=v"), 1);
}

TEST_F(LoaderTest, TwoLoadsOfOneFileShareNoStatic) {
    // Counted first, so that files still open from elsewhere do not disturb the comparison.
    const int copiesBefore = codeFiles();
    auto a = loadAndWait("resource/test/counter.mod");
    auto b = loadAndWait("resource/test/counter.mod");
    ASSERT_TRUE(a->content() && b->content());
    EXPECT_NE(a->contentContext()->id(), b->contentContext()->id());
    EXPECT_EQ(codeFiles(), copiesBefore + 2);

    // Counts are: inline variable, inline static member, static member, template static,
    // function static, and a static and an inline function's static of a linked library.
    EXPECT_EQ(a->content()->name(), "1 1 1 1 1 1 1");
    EXPECT_EQ(b->content()->name(), "1 1 1 1 1 1 1");
    a->content()->dispatchEvent("poke");
    a->content()->dispatchEvent("poke");
    // Each poke adds one to every counter, so two pokes make 1 into 3. The other copy still says
    // 1, which shows that none of the counters is shared.
    EXPECT_EQ(a->content()->name(), "3 3 3 3 3 3 3");
    EXPECT_EQ(b->content()->name(), "1 1 1 1 1 1 1");
    b->content()->dispatchEvent("poke");
    EXPECT_EQ(b->content()->name(), "2 2 2 2 2 2 2");

    a->unloadAndStop();
    // The memory file is gone only after the event loop has run once more. The second load still
    // holds its own, hence one more than before.
    clock().advance(0);
    EXPECT_EQ(codeFiles(), copiesBefore + 1) << "a closed load's memory file goes with its code";
}

TEST_F(LoaderTest, RefusedAndMissingAddressesReportAnErrorAndAttachNothing) {
    // This path lies in the temporary folder but in neither the install folder nor this test's
    // storage, so it is refused before the question whether the file exists matters.
    const std::string outside = (fs::temp_directory_path() / "x.mod").string();
    struct Case {
        std::string address;
        int errorID;
        std::string url;  // as the error text names it
    } cases[] = {
        {"resource/test/nothing.mod", IOErrorEvent::NOT_FOUND, "app:/resource/test/nothing.mod"},
        {"resource/test", IOErrorEvent::NOT_FOUND, "app:/resource/test"},
        {"http://127.0.0.1/resource/test/counter.mod", IOErrorEvent::REFUSED,
         "http://127.0.0.1/resource/test/counter.mod"},
        {"lib/libtqplatform.so", IOErrorEvent::REFUSED, "app:/lib/libtqplatform.so"},
        {"resource/../lib/x.mod", IOErrorEvent::REFUSED, "app:/lib/x.mod"},
        {"../x.mod", IOErrorEvent::REFUSED, "../x.mod"},
        {outside, IOErrorEvent::REFUSED, "file://" + outside},
    };
    // A folder counts as not found. The address with ".." is resolved first, so it is judged and
    // named as app:/lib/x.mod, while ../x.mod leaves the install folder and is named as it was
    // given.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto loader = std::make_shared<Loader>();
        Reports reports;
        reports.watch(*loader);
        loader->load(c.address);
        EXPECT_TRUE(reports.errors.empty());
        runUntilDone(reports);
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_EQ(reports.errors[0].first, c.errorID);
        const std::string& text = reports.errors[0].second;
        EXPECT_EQ(text.rfind("Error #" + std::to_string(c.errorID) + ": ", 0), 0u) << text;
        // The comparison takes the rest of the text, so the address must be the last thing in the
        // message.
        EXPECT_EQ(text.substr(text.find("URL:") + 4), " " + c.url) << text;
        EXPECT_EQ(reports.complete, 0);
        EXPECT_EQ(loader->numChildren(), 0);
        EXPECT_EQ(loader->content(), nullptr);
    }
}

TEST_F(LoaderTest, MalformedModuleFilesReportAnErrorAndAttachNothing) {
    const std::string good = installed("resource/test/counter.mod");
    const std::string art = R"({"stage": {"width": 10, "height": 10}, "symbols": {}})";
    // Working code is needed so that the later cases fail for their art or sound and not already
    // for the code. The lambda is called on the spot, which lets code stay const.
    const std::string code = [&] {
        // The code of a real module, taken from its archive.
        fs::path tmp = storage_ / "good.mod";
        writeAll(tmp, good);
        zip_t* z = zip_open(tmp.c_str(), ZIP_RDONLY, nullptr);
        zip_stat_t st;
        zip_stat(z, "module.so", 0, &st);
        std::string bytes(st.size, '\0');
        zip_file_t* f = zip_fopen(z, "module.so", 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        zip_close(z);
        return bytes;
    }();
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string(5000, 'x')},
        {"truncated", good.substr(0, good.size() / 2)},
        {"no code", zipOf({{"art.json", art}})},
        {"no art", zipOf({{"module.so", code}})},
        {"code that is no library", zipOf({{"module.so", "not a library"}, {"art.json", art}})},
        {"art that is no art", zipOf({{"module.so", code}, {"art.json", "{"}})},
        {"sound that is no sound", zipOf({{"module.so", code}, {"art.json", art}, {"sounds/a.wav", "RIFF"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = storage_ / "bad.mod";
        writeAll(file, c.bytes);
        // Both ways in must find the same fault. They differ in the address that the error names:
        // bytes have none of their own and show app:/.
        for (bool fromBytes : {false, true}) {
            auto loader = std::make_shared<Loader>();
            Reports reports;
            reports.watch(*loader);
            if (fromBytes)
                loader->loadBytes(c.bytes);
            else
                loader->load(file.string());
            runUntilDone(reports);
            ASSERT_EQ(reports.errors.size(), 1u);
            EXPECT_EQ(reports.errors[0].first, IOErrorEvent::MALFORMED) << reports.errors[0].second;
            EXPECT_NE(reports.errors[0].second.find(fromBytes ? "URL: app:/" : "URL: file://" + file.string()),
                      std::string::npos)
                << reports.errors[0].second;
            EXPECT_EQ(reports.complete, 0);
            EXPECT_EQ(loader->numChildren(), 0);
        }
    }
    // Several cases carry the real module's code, which traces such a line when it runs. Finding
    // none shows that a load is refused before its module starts.
    EXPECT_EQ(linesStartingWith("counter:"), 0);
}

// The build stores recordings as they are: Ogg Vorbis stays coded in the library, a WAV is
// read in place; a module file whose recordings are deflated (or damaged) is read as before.
TEST_F(LoaderTest, RecordingsLoadStoredOrDeflatedAndDamagedOnesAreRefused) {
    // A missing entry or a broken archive gives an empty string, which the later checks would then
    // stumble over.
    auto entry = [](const std::string& archive, const std::string& name) {
        auto zip = tq::ZipArchive::openBytes(archive);
        return zip ? zip->read(name, 1 << 30).value_or("") : "";
    };
    const std::string busy = installed("resource/test/busy.mod");
    auto packed = tq::ZipArchive::openBytes(busy);
    ASSERT_TRUE(packed);
    const int at = packed->find("sounds/tone.wav");
    ASSERT_GE(at, 0);
    // Equal sizes show that the WAV was stored without compression, as reading it in place
    // requires.
    EXPECT_EQ(packed->entries()[at].compressedSize, packed->entries()[at].size);

    const std::string recordings[][2] = {
        {"sounds/tone.wav", entry(busy, "sounds/tone.wav")},
        {"sounds/tone.ogg", readAll(fs::path(TQ_CODED_SOUNDS) / "mono22.ogg")},
    };
    const std::string counter = installed("resource/test/counter.mod");
    for (const auto& [name, bytes] : recordings) {
        SCOPED_TRACE(name);
        const std::vector<std::pair<std::string, std::string>> entries = {
            {"module.so", entry(counter, "module.so")}, {"art.json", entry(counter, "art.json")}, {name, bytes}};
        // Decoding the recording directly gives the frame count that the loaded sound must match,
        // however it was packed.
        auto expected = tq::Sound::fromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(expected);
        ASSERT_GT(expected->frames(), 0u);
        for (bool stored : {true, false}) {
            SCOPED_TRACE(stored ? "stored" : "deflated");
            auto loader = std::make_shared<Loader>();
            Reports reports;
            reports.watch(*loader);
            loader->loadBytes(zipOf(entries, stored));
            runUntilDone(reports);
            ASSERT_EQ(reports.complete, 1) << reports.errorTexts();
            // The library knows a sound by its file name without folder and ending:
            // sounds/tone.wav and sounds/tone.ogg are both "tone".
            const tq::Sound* sound = loader->contentContext()->library()->sound("tone");
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->frames(), expected->frames());
            EXPECT_EQ(sound->coded(), name.ends_with(".ogg"));
            loader->unloadAndStop();
        }

        // Damaged where it is checked: the WAV's data by the entry's checksum, the Vorbis
        // stream's headers by the decoder.
        std::string damaged;
        if (name.ends_with(".ogg")) {
            std::string header = bytes;
            // The header is changed before packing, so the entry's checksum is made from the
            // changed bytes and matches. That leaves the fault for the decoder to find.
            for (std::size_t i = 30; i < 38; ++i) header[i] = static_cast<char>(header[i] ^ 0x55);
            damaged = zipOf({entries[0], entries[1], {name, header}}, true);
        } else {
            // Here the finished archive is changed, so the checksum still belongs to the intact
            // bytes. The WAV has to be stored, or its samples could not be found in the archive.
            damaged = zipOf(entries, true);
            const std::size_t data = damaged.find(bytes.substr(bytes.size() / 2, 64));
            ASSERT_NE(data, std::string::npos);
            damaged[data] = static_cast<char>(damaged[data] ^ 0x55);
        }
        auto loader = std::make_shared<Loader>();
        Reports reports;
        reports.watch(*loader);
        loader->loadBytes(damaged);
        runUntilDone(reports);
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_EQ(reports.errors[0].first, IOErrorEvent::MALFORMED);
        EXPECT_NE(reports.errors[0].second.find(name), std::string::npos) << reports.errors[0].second;
    }
}

TEST_F(LoaderTest, CloseAndANewLoadAbandonTheLoadUnderWay) {
    auto loader = std::make_shared<Loader>();
    Reports reports;
    reports.watch(*loader);
    loader->load("resource/test/counter.mod");
    EXPECT_TRUE(loader->loading());
    loader->close();
    EXPECT_FALSE(loader->loading());
    // Gives an abandoned load ample time to report, so that silence means something.
    clock().advance(1000);
    EXPECT_TRUE(reports.progress.empty());
    EXPECT_FALSE(reports.done());

    loader->load("resource/test/nothing.mod");
    // The second load replaces the first before the event loop runs, so the missing file's error
    // must never arrive.
    loader->load("resource/test/counter.mod");
    runUntilDone(reports);
    clock().advance(1000);
    EXPECT_EQ(reports.complete, 1);
    EXPECT_TRUE(reports.errors.empty());
    // The closed load did not start its module either: one line stands for the one load that
    // finished.
    EXPECT_EQ(linesStartingWith("counter:"), 1);
}

TEST_F(LoaderTest, RootKeptAfterUnloadStaysAliveAndCanBeShownAgain) {
    auto loader = loadAndWait("resource/test/counter.mod");
    // This pointer keeps the root alive past the unload, and with it the code that its listener
    // runs in.
    std::shared_ptr<tq::DisplayObject> root = loader->content();
    loader->unload();
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_EQ(root->parent(), nullptr);

    stage_->addChild(root);
    root->dispatchEvent("poke");
    // The count goes on from 1 to 2, so the module's statics were neither lost nor started again.
    EXPECT_EQ(root->name(), "2 2 2 2 2 2 2");
}

TEST_F(LoaderTest, TimelineRootKeptAfterUnloadPlaysAgain) {
    auto loader = loadAndWait("resource/test/clip.mod");
    auto clip = std::dynamic_pointer_cast<tq::MovieClip>(loader->content());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(loader->contentContext()->width(), 400);
    EXPECT_EQ(loader->contentContext()->height(), 300);
    // The clip starts on frame 1, so four ticks bring it to frame 5.
    for (int i = 0; i < 4; ++i) tq::Stage::tick();
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_EQ(linesStartingWith("clip: frame 5"), 1);

    loader->unload();
    // Stopped and rewound explicitly, so the second run begins at frame 1 like the first and again
    // takes four ticks.
    clip->stop();
    lines_.clear();
    stage_->addChild(clip);
    clip->gotoAndPlay(1);
    for (int i = 0; i < 4; ++i) tq::Stage::tick();
    EXPECT_EQ(clip->currentFrame(), 5);
    // The lines were cleared after the unload, so this one shows that the frame script ran again.
    EXPECT_EQ(linesStartingWith("clip: frame 5"), 1);
    ASSERT_NE(clip->getChildByName("box"), nullptr);
    EXPECT_EQ(clip->getChildByName("box")->x(), 200);
}

// A stand-in service whose replies come late, so that a request is still in flight when its
// module stops.
class SlowService {
public:
    SlowService() {
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // This is real time, which the virtual clock does not shorten.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late", "text/plain");
        });
        // The system picks a free port, so test runs side by side do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SlowService() {
        // listen_after_bind returns only after stop, so joining first would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(LoaderTest, UnloadAndStopLeavesNothingOfTheModuleRunning) {
    // Declared before the loader, so the server outlives the module that talks to it.
    SlowService service;
    auto loader = loadAndWait("resource/test/busy.mod", {{"service", service.url()}});
    stage_->addChild(loader);
    ASSERT_NE(loader->content(), nullptr);

    clock().advance(300);
    tq::Stage::tick();
    // These checks show that the module's timers, its frame listener and its child are really
    // running. Without them the silence after the unload would prove nothing.
    EXPECT_GT(linesStartingWith("busy: timer"), 0);
    EXPECT_GT(linesStartingWith("busy: timeout"), 0);
    EXPECT_GT(linesStartingWith("busy: frame"), 0);
    EXPECT_EQ(linesStartingWith("busy: child app:/resource/test/ticker.mod"), 1);
    EXPECT_GT(linesStartingWith("ticker: tick"), 0);

    const int copiesRunning = codeFiles();
    stage_->dispatchEvent("ping");
    EXPECT_EQ(linesStartingWith("busy: ping"), 1);
    EXPECT_GE(tq::Mixer::get().playingCount(), 1u);
    // This depends on the slow reply: a prompt one could be over before the count is read.
    EXPECT_EQ(tq::WebRequest::inFlightCount(), 1);

    loader->unloadAndStop();
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(tq::Mixer::get().playingCount(), 0u);
    EXPECT_EQ(tq::WebRequest::inFlightCount(), 0);

    // Drops the lines traced so far. The clock, the tick and the ping below then repeat what made
    // the module speak before.
    lines_.clear();
    clock().advance(1000);
    tq::Stage::tick();
    stage_->dispatchEvent("ping");
    clock().advance(1000);
    EXPECT_EQ(linesStartingWith("busy:"), 0);
    EXPECT_EQ(linesStartingWith("ticker:"), 0);
    EXPECT_EQ(codeFiles(), copiesRunning - 2);  // the module's and its child's
}

// The host keeps one thing of each kind the module made across its close, and lets go of them
// in a different order each cycle: the code stays open until the last one goes, then closes.
TEST_F(LoaderTest, ModuleCodeClosesOnceTheHostLetsGoOfTheLastThingItMade) {
    for (int cycle = 0; cycle < 50; ++cycle) {
        // The clip has to be on the stage before the load, so that the module can put its frame
        // script on it.
        auto hostClip = std::make_shared<tq::MovieClip>();
        hostClip->setName("hostClip");
        stage_->addChild(hostClip);
        auto loader = loadAndWait("resource/test/keeper.mod");
        ASSERT_NE(loader->content(), nullptr);
        // The id is kept because the context goes away with the loader, while the code is asked
        // about until the end.
        const tq::ModuleId id = loader->contentContext()->id();
        std::shared_ptr<tq::DisplayObject> root = loader->content();
        std::shared_ptr<tq::DisplayObject> shared = stage_->getChildByName("keeperShared");
        ASSERT_NE(shared, nullptr);
        // Taking both off the stage leaves the local pointers as their holders, so setting one to
        // null below really lets the object go.
        stage_->removeChild(shared.get());
        stage_->removeChild(hostClip.get());
        loader->unloadAndStop();
        loader = nullptr;

        lines_.clear();
        const std::vector<std::function<void()>> letGo = {
            [&] { root = nullptr; },                        // with it, its running timer
            [&] { shared = nullptr; },                      // the module's deleter runs
            [&] { hostClip = nullptr; },                    // the clip held the frame script
            [&] { stage_->dispatchEvent("keeperStage"); },  // the stage drops the stopped listener
        };
        for (std::size_t k = 0; k < letGo.size(); ++k) {
            // Time passes before each step, so a timer that survived the stop would trace a line
            // and upset the count at the end.
            clock().advance(250);
            ASSERT_GE(tq::ModuleCode::liveCount(id), 1) << "cycle " << cycle << ", " << k << " let go";
            // The start moves on by one each cycle: cycle 0 runs 0, 1, 2, 3 and cycle 1 runs 1, 2,
            // 3, 0. Over 50 cycles each of the four is the last to go at least 12 times.
            letGo[(cycle + k) % letGo.size()]();
        }
        clock().advance(0);
        // The count becomes -1 once the code has closed, and the event loop has to run once after
        // the last release for that.
        ASSERT_EQ(tq::ModuleCode::liveCount(id), -1) << "cycle " << cycle;
        EXPECT_EQ(linesStartingWith("keeper: root gone"), 1);
        EXPECT_EQ(linesStartingWith("keeper: shared gone"), 1);
        EXPECT_EQ(linesStartingWith("keeper: statics gone"), 1);
        // The three lines checked above are the whole output since the stop.
        EXPECT_EQ(lines_.size(), 3u) << "nothing else of the module ran after it stopped";
    }
}

}  // namespace
