// The engine's modules: found beside the executable or in the build's folder
// and nowhere else; a module that is missing, is no module, or lacks its entry
// is reported once with its path and the loader's reason, and the feature it
// carries fails the way an unreachable server does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/ModuleLoader.h"
#include "engine/core/RuntimeSettings.h"
#include "engine/media/VideoCodec.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebDownloader.h"
#include "support/LocalHttpServer.h"
#include "support/LogLines.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

const fs::path builtModules = SNAKEGRID_BINARY_DIR;

class ModuleFolder : public ::testing::Test {
protected:
    ~ModuleFolder() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    const fs::path folder = EngineFixture::makeDataFolder();
};

TEST_F(ModuleFolder, AModuleThatCannotBeUsedIsReportedOnceWithItsPathAndWhy) {
    struct Case {
        std::string name;
        std::function<void(const fs::path& file)> place;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases{
        {"missing", [](const fs::path&) {}, {"cannot open shared object file"}},
        {"not a module",
         [](const fs::path& file) { std::ofstream(file) << std::string(200, 'x'); },
         {"invalid ELF header"}},
        // The video module in the web module's place: a module, but not this one.
        {"no entry",
         [](const fs::path& file) { fs::copy_file(builtModules / "snakegrid-video.so", file); },
         {"has no entry", "undefined symbol: snakegrid_web_client_v1"}},
    };
    for (const Case& test : cases) {
        const fs::path file = folder / "snakegrid-web.so";
        fs::remove(file);
        test.place(file);
        ModuleLoader modules(folder);
        std::string first;
        EXPECT_FALSE(modules.find<WebClient>(first)) << test.name;
        EXPECT_NE(first.find("module snakegrid-web not loaded: " + file.string()),
                  std::string::npos)
            << test.name << ": " << first;
        for (const std::string& reason : test.said)
            EXPECT_NE(first.find(reason), std::string::npos) << test.name << ": " << first;
        std::string later;
        EXPECT_FALSE(modules.find<WebClient>(later)) << test.name;
        EXPECT_EQ(later, "module snakegrid-web not loaded (see the first failure)") << test.name;
    }
}

// The test runs in the build folder, where the modules are: a relative
// folder would find them there, and is refused.
TEST(ModuleLoaderTest, ARelativeFolderIsNeverSearched) {
    ASSERT_TRUE(fs::exists(fs::current_path() / "snakegrid-web.so"));
    ModuleLoader modules(".");
    std::string error;
    EXPECT_FALSE(modules.find<WebClient>(error));
    EXPECT_NE(error.find("not an absolute path"), std::string::npos) << error;
}

// The installed folder is relative to the executable: an installed tree
// works wherever it was put.
TEST(ModuleLoaderTest, ModulesAreLookedForBesideTheExecutableThenInstalledThenInTheBuildFolder) {
    const ModuleLoader modules;
    const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
    const std::vector<fs::path> found = modules.candidates("snakegrid-video");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], self / "snakegrid-video.so");
    EXPECT_EQ(found[1].filename(), "snakegrid-video.so");
    EXPECT_EQ(found[1].parent_path().filename(), "snakegrid");
    EXPECT_EQ(*fs::relative(found[1], self).begin(), "..") << found[1];
    EXPECT_EQ(found[2], builtModules / "snakegrid-video.so");
}

TEST(ModuleLoaderTest, EachModuleGivesItsEntryOnce) {
    ModuleLoader modules;
    std::string error;
    const VideoCodec* codec = modules.find<VideoCodec>(error);
    ASSERT_TRUE(codec) << error;
    EXPECT_EQ(modules.find<VideoCodec>(error), codec);
    const WebClient* client = modules.find<WebClient>(error);
    ASSERT_TRUE(client) << error;
    EXPECT_TRUE(client->makeTransfers());
}

class Fetcher : public Component {
public:
    std::string address;
    std::shared_ptr<const WebDownload> result;

    void setUp() override { startRoutine(Fetch()); }
    Routine Fetch() {
        auto download = runtime().downloads().start(address);
        co_await waitFor(download);
        result = download;
    }
};

RuntimeSettings withModulesIn(const fs::path& folder) {
    RuntimeSettings settings;
    settings.moduleFolder = folder;
    return settings;
}

// No web module: every download ends at once as failed, the server hears of
// none, and the reason is logged once.
class WithoutTheWebModule : public EngineFixture {
protected:
    WithoutTheWebModule() : EngineFixture(withModulesIn(missing)) {}
    static inline const fs::path missing = "/nonexistent/snakegrid-modules";
    LocalHttpServer server;
};

TEST_F(WithoutTheWebModule, DownloadsFailAndTheGameGoesOn) {
    server.serve("/feed.xml", "<GameData/>", "text/xml");
    std::vector<Fetcher*> fetchers;
    start([&](Scene& scene) {
        for (int i = 0; i < 2; ++i) {
            fetchers.push_back(&scene.createObject("Fetcher").addComponent<Fetcher>());
            fetchers.back()->address = server.address("/feed.xml");
        }
    });
    step(2);
    for (const Fetcher* fetcher : fetchers) {
        ASSERT_TRUE(fetcher->result);
        EXPECT_EQ(fetcher->result->error(), "downloads are not available");
    }
    EXPECT_TRUE(runtime().log().contains("download done " + server.address("/feed.xml") +
                                         " 0 downloads are not available"));
    EXPECT_EQ(server.requestCount("/feed.xml"), 0);
    const std::vector<std::string> warnings = logLinesAtLevel(runtime().log(), LogLevel::Warning);
    EXPECT_EQ(warnings.size(), 1u);
    for (const std::string& warning : warnings) {
        EXPECT_NE(warning.find((missing / "snakegrid-web.so").string()), std::string::npos)
            << warning;
    }
    EXPECT_EQ(runtime().downloads().inFlight(), 0u);
}

// A module linked into the program (the wasm build's way) answers at once;
// another one is still looked for as a file, and reported missing.
struct LinkedEntry {
    static constexpr const char* moduleName = "snakegrid-linked";
    static constexpr const char* entrySymbol = "snakegrid_linked_v1";
    int answer = 42;
};

const LinkedEntry* linkedEntry() {
    static const LinkedEntry entry;
    return &entry;
}

TEST_F(ModuleFolder, AProvidedModuleAnswersWithoutAFile) {
    ModuleLoader loader(folder);
    loader.provide<LinkedEntry>(&linkedEntry);
    std::string error;
    const LinkedEntry* found = loader.find<LinkedEntry>(error);
    ASSERT_EQ(found, linkedEntry());
    EXPECT_EQ(found->answer, 42);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(loader.find<VideoCodec>(error), nullptr);
    EXPECT_NE(error.find("module snakegrid-video not loaded: " + folder.string()),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace engine::test
