// The game from its home screen with cross-promotion pointed at a real HTTP
// server on 127.0.0.1: the feed, pictures and video are served by the test,
// frames are 1/60 s, and addresses "opened" go to a recording stand-in for
// the browser.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/NetworkMode.h"
#include "promo/AdManager.h"
#include "promo/MenuAdPage.h"
#include "scenes/GameScenes.h"
#include "support/LocalHttpServer.h"
#include "support/TestPng.h"

class PromoFixture : public ::testing::Test {
protected:
    static constexpr double frameSeconds = 1.0 / 60.0;

    PromoFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "snakegrid-promotest-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "levels");
        std::ofstream(folder_ / "levels" / "001.level")
            << "snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n";
        recorder_ = folder_ / "record-open";
        std::ofstream(recorder_) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '"
                                 << (folder_ / "opened.txt").string() << "'\n";
        ::chmod(recorder_.c_str(), 0755);
        settings.seed = 11;
        settings.network = engine::NetworkMode::Online;
        settings.pacing.lockstep = true;  // as in a headless run
        settings.downloads.timeoutSeconds = 5.0;
        settings.openCommand = recorder_.string();
    }

    ~PromoFixture() override {
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Serves `feed` as the portrait channel's feed and starts on the home
    // screen with the feed load on.
    void startWithFeed(const std::string& feed, bool load = true) {
        server.serve("/norvale.xml", feed, "text/xml");
        start(load);
    }
    void start(bool load = true) { startOn(0, load); }
    // Starts on a scene of the test's own making (build index 5).
    void startOnOwnScene(engine::BuildList::Builder builder) {
        ownScene_ = std::move(builder);
        startOn(ownSceneIndex, true);
    }

    engine::Runtime& runtime() { return *runtime_; }
    AdManager& manager() { return *AdManager::instance; }
    engine::SceneObject* object(const std::string& name) {
        return runtime_->activeScene()->find(name);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime_->frame(frameSeconds);
    }
    void runSeconds(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Frames until `done` holds, for at most five seconds of real time.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frames(1);
        }
        return true;
    }
    bool runUntilLogged(const std::string& text) {
        return runUntil([&] { return logged(text); });
    }
    bool iconsLoaded() { return AdManager::instance && AdManager::instance->IconLoaded; }
    bool portraitLoaded() { return MenuAdPage::instance && MenuAdPage::instance->portraitloaded; }

    bool logged(const std::string& text) const { return runtime_->log().contains(text); }
    int countOf(const std::string& text) const {
        int count = 0;
        for (const engine::LogLine& line : runtime_->log().lines()) count += line.text == text;
        return count;
    }
    long frameOf(const std::string& text) const { return runtime_->log().frameOf(text); }
    engine::LogLevel levelOf(const std::string& text) const {
        for (const engine::LogLine& line : runtime_->log().lines()) {
            if (line.text == text) return line.level;
        }
        return engine::LogLevel::Trace;
    }

    // The picture requests the server saw, in order, leaving out the feed.
    std::vector<std::string> pictureRequests() const {
        std::vector<std::string> found;
        for (const std::string& path : server.requests()) {
            if (path != "/norvale.xml") found.push_back(path);
        }
        return found;
    }
    std::string at(const std::string& path) const { return server.address(path); }
    void servePicture(const std::string& path, std::uint8_t red) {
        server.serve(path, test_png::plain(8, 6, red, 10, 20), "image/png");
    }

    // What the stand-in browser was given, one address a line.
    std::string opened() {
        const auto file = folder_ / "opened.txt";
        for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool anythingOpened() const { return std::filesystem::exists(folder_ / "opened.txt"); }
    std::filesystem::path dataFolder() const { return folder_ / "data"; }

    LocalHttpServer server;
    engine::RuntimeSettings settings;

private:
    static constexpr int ownSceneIndex = 5;

    void startOn(int scene, bool load) {
        runtime_.reset();  // a test that starts again ends the first run first
        runtime_ = std::make_unique<engine::Runtime>(settings);
        runtime_->log().setKeepLines(true);
        runtime_->log().setTracing(true);
        runtime_->openPreferences((folder_ / "data").string());
        scenes::GameScenes::registerAll(*runtime_, (folder_ / "levels").string(),
                                        scenes::PromoSettings{server.base(), load});
        if (ownScene_) runtime_->buildList().add(ownSceneIndex, "Own", ownScene_);
        runtime_->statics().resetAll();
        runtime_->loadScene(scene);
        frames(1);
    }

    engine::BuildList::Builder ownScene_;
    std::filesystem::path folder_;
    std::filesystem::path recorder_;
    std::unique_ptr<engine::Runtime> runtime_;
};
